#pragma once

#include <QCollatorSortKey>
#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

// Names' collation keys, each made at a name's first comparison and kept: a
// sort that meets many rows with equal dates compares their names' keys, a
// few bytes, where asking the collation for every pair costs far more
// (numbers in names are read digit by digit each time). The order is
// NameCollation::compare's, and follows a change of language.
class NameKeys
{
public:
    // Negative, zero or positive as NameCollation::compare(left, right).
    // leftKey and rightKey hold where each name's key is kept, found at the
    // first call: they stay valid until forgetIfMoreThan drops keys.
    int compare(const QString &left, const QCollatorSortKey **leftKey, const QString &right,
                const QCollatorSortKey **rightKey);
    // Makes the keys of the names not kept yet, on several threads when they
    // are many (a long list's first sort): that sort then finds them kept.
    // Answers where each name's key is kept, in the order given, or null for
    // a name whose key is left to be made when it is first compared (few
    // names, or one not kept yet among few missing).
    std::vector<const QCollatorSortKey *> prepare(const std::vector<const QString *> &names);
    // Where the name's key is kept, made now if it is not: compare() given it
    // only reads it, so that sorts on several threads may share the keys.
    const QCollatorSortKey *keyOf(const QString &name);
    // Drops every key once more than names are kept, so that names no list
    // holds any more do not pile up; only while no caller holds a key.
    void forgetIfMoreThan(std::size_t names);

private:
    struct Kept
    {
        QCollatorSortKey key;
        quint64 revision;
    };
    struct Hash
    {
        std::size_t operator()(const QString &name) const { return qHash(name); }
    };
    using Keys = std::unordered_map<QString, Kept, Hash>;

    // The keys are kept in shards by their names' hashes, so that the many
    // new keys of a long list go in on several threads, a shard on each.
    static constexpr std::size_t Shards = 16;
    static std::size_t shardOf(const QString &name) { return qHash(name) % Shards; }

    std::array<Keys, Shards> m_keys;
};
