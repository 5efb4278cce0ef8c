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

std::vector<const QCollatorSortKey *> NameKeys::prepare(const std::vector<const QString *> &names)
{
    const quint64 revision = NameCollation::revision();
    std::vector<const QCollatorSortKey *> found(names.size(), nullptr);
    // A thread of its own costs more than it saves on fewer names; the sort
    // makes a few keys as it meets their names.
    constexpr std::size_t PartNames = 256;
    const auto processors = static_cast<std::size_t>(std::max(QThread::idealThreadCount(), 1));
    const std::size_t parts = std::max<std::size_t>(1, std::min(processors, names.size() / PartNames));
    const std::size_t part = (names.size() + parts - 1) / parts;
    // Each part looks its names up (the keys kept are only read meanwhile)
    // and, among many names, makes the keys of those missing: the collation
    // is prepared and only read, its keys may be made on any thread.
    std::vector<std::vector<std::size_t>> missing(parts);
    std::vector<std::optional<QCollatorSortKey>> made(names.size());
    const auto look = [this, &names, &found, &missing, &made, revision, parts, part](std::size_t index) {
        const std::size_t to = std::min((index + 1) * part, names.size());
        for (std::size_t i = index * part; i < to; ++i) {
            const auto kept = m_keys.find(*names[i]);
            if (kept != m_keys.end() && kept->second.revision == revision)
                found[i] = &kept->second.key;
            else
                missing[index].push_back(i);
        }
        if (parts < 2)
            return;
        for (const std::size_t i : missing[index])
            made[i].emplace(NameCollation::sortKey(*names[i]));
    };
    std::vector<std::future<void>> others;
    for (std::size_t index = 1; index < parts; ++index)
        others.push_back(std::async(std::launch::async, look, index));
    look(0);
    for (std::future<void> &other : others)
        other.get();
    if (parts < 2)
        return found;
    std::size_t count = 0;
    for (const std::vector<std::size_t> &indexes : missing)
        count += indexes.size();
    m_keys.reserve(m_keys.size() + count);
    // A name given twice is kept in one place, which both find.
    for (const std::vector<std::size_t> &indexes : missing) {
        for (const std::size_t i : indexes)
            found[i] = &m_keys.insert_or_assign(*names[i], Kept{*made[i], revision}).first->second.key;
    }
    return found;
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
