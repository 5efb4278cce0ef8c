#include "namekeys.h"

#include "namecollation.h"

#include <QThread>

#include <algorithm>
#include <future>
#include <optional>

int NameKeys::compare(const QString &left, const QCollatorSortKey **leftKey, const QString &right,
                      const QCollatorSortKey **rightKey)
{
    if (!*leftKey)
        *leftKey = keyOf(left);
    if (!*rightKey)
        *rightKey = keyOf(right);
    const int order = (*leftKey)->compare(**rightKey);
    return order != 0 ? order : left.compare(right);
}

void NameKeys::prepare(const std::vector<const QString *> &names)
{
    const quint64 revision = NameCollation::revision();
    std::vector<const QString *> missing;
    for (const QString *name : names) {
        const auto kept = m_keys.find(*name);
        if (kept == m_keys.end() || kept->second.revision != revision)
            missing.push_back(name);
    }
    // A thread of its own costs more than it saves on fewer names; the sort
    // makes a few keys as it meets their names.
    constexpr std::size_t PartNames = 2048;
    const std::size_t parts = std::min(static_cast<std::size_t>(std::max(QThread::idealThreadCount(), 1)),
                                       missing.size() / PartNames);
    if (parts < 2)
        return;
    // The collation is prepared and only read: its keys may be made on any thread.
    std::vector<std::optional<QCollatorSortKey>> made(missing.size());
    const auto make = [&missing, &made](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            made[i].emplace(NameCollation::sortKey(*missing[i]));
    };
    const std::size_t part = (missing.size() + parts - 1) / parts;
    std::vector<std::future<void>> others;
    for (std::size_t from = part; from < missing.size(); from += part)
        others.push_back(std::async(std::launch::async, make, from, std::min(from + part, missing.size())));
    make(0, part);
    for (std::future<void> &other : others)
        other.get();
    for (std::size_t i = 0; i < missing.size(); ++i)
        m_keys.insert_or_assign(*missing[i], Kept{*made[i], revision});
}

void NameKeys::forgetIfMoreThan(std::size_t names)
{
    if (m_keys.size() > names)
        m_keys.clear();
}

const QCollatorSortKey *NameKeys::keyOf(const QString &name)
{
    const quint64 revision = NameCollation::revision();
    auto kept = m_keys.find(name);
    if (kept == m_keys.end())
        return &m_keys.emplace(name, Kept{NameCollation::sortKey(name), revision}).first->second.key;
    // Made in place again after a change of language, where callers may
    // still hold it.
    if (kept->second.revision != revision)
        kept->second = Kept{NameCollation::sortKey(name), revision};
    return &kept->second.key;
}
