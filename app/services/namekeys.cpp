#include "namekeys.h"

#include "namecollation.h"
#include "partedrange.h"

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
    const PartedRange inParts(names.size(), PartNames);
    const std::size_t parts = inParts.parts();
    // Each part looks its names up (the keys kept are only read meanwhile)
    // and, among many names, makes the keys of those missing: the collation
    // is prepared and only read, its keys may be made on any thread. The
    // names missing are noted by part and shard.
    std::vector<std::array<std::vector<std::size_t>, Shards>> missing(parts);
    std::vector<std::optional<QCollatorSortKey>> made(names.size());
    inParts.run([this, &inParts, &names, &found, &missing, &made, revision, parts](std::size_t from, std::size_t to) {
        std::array<std::vector<std::size_t>, Shards> &partMissing = missing[inParts.partAt(from)];
        for (std::size_t i = from; i < to; ++i) {
            const QString &name = *names[i];
            const std::size_t shard = shardOf(name);
            const auto kept = m_keys[shard].find(name);
            if (kept != m_keys[shard].end() && kept->second.revision == revision) {
                found[i] = &kept->second.key;
            } else {
                partMissing[shard].push_back(i);
                if (parts >= 2)
                    made[i].emplace(NameCollation::sortKey(name));
            }
        }
    });
    std::size_t missed = 0;
    for (const auto &partMissing : missing) {
        for (const std::vector<std::size_t> &indexes : partMissing)
            missed += indexes.size();
    }
    if (parts < 2 || missed == 0)
        return found;
    // Each shard takes its new keys on one thread (all on this one when they
    // are few), in the order of the names: a name given twice is kept in one
    // place, which both find.
    const PartedRange byShard(Shards, missed < PartNames ? Shards : 1);
    byShard.run([this, &names, &found, &missing, &made, revision](std::size_t from, std::size_t to) {
        for (std::size_t shard = from; shard < to; ++shard) {
            Keys &keys = m_keys[shard];
            std::size_t count = 0;
            for (const auto &partMissing : missing)
                count += partMissing[shard].size();
            keys.reserve(keys.size() + count);
            for (const auto &partMissing : missing) {
                for (const std::size_t i : partMissing[shard])
                    found[i] = &keys.insert_or_assign(*names[i], Kept{*made[i], revision}).first->second.key;
            }
        }
    });
    return found;
}

void NameKeys::forgetIfMoreThan(std::size_t names)
{
    std::size_t kept = 0;
    for (const Keys &keys : m_keys)
        kept += keys.size();
    if (kept <= names)
        return;
    for (Keys &keys : m_keys)
        keys.clear();
}

const QCollatorSortKey *NameKeys::keyOf(const QString &name)
{
    const quint64 revision = NameCollation::revision();
    Keys &keys = m_keys[shardOf(name)];
    auto kept = keys.find(name);
    if (kept == keys.end())
        return &keys.emplace(name, Kept{NameCollation::sortKey(name), revision}).first->second.key;
    // Made in place again after a change of language, where callers may
    // still hold it.
    if (kept->second.revision != revision)
        kept->second = Kept{NameCollation::sortKey(name), revision};
    return &kept->second.key;
}
