#include "namekeys.h"

#include "namecollation.h"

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
