/*
 * Keeps one converted text per distinct byte string. Each string's bytes are appended to one
 * shared buffer, and each entry records its offset, size and hash. `find` and `add` probe an
 * open-addressed table of entry numbers over these entries, and `add` rebuilds that table at twice
 * its size before it would pass half full.
 */
#include "repeatedtexts.h"

#include <QHash>

#include <algorithm>

uint RepeatedTexts::hashOf(const char *bytes, int size)
{
    // Any seed but 0: with one, Qt hashes with the processor's CRC
    // instruction where it has one.
    constexpr uint HashSeed = 0x9e3779b9;
    return qHashBits(bytes, static_cast<size_t>(size), HashSeed);
}

const QString *RepeatedTexts::find(const char *bytes, int size) const
{
    // Before the first add the table has no slots, and size() - 1 would give no usable mask.
    if (m_table.empty())
        return nullptr;
    const uint hash = hashOf(bytes, size);
    const size_t mask = m_table.size() - 1;
    // Probing stops at the first free slot, and the table is never more than half full, so a free
    // slot always ends the walk.
    for (size_t slot = hash & mask; m_table[slot] != 0; slot = (slot + 1) & mask) {
        const Entry &entry = m_entries[static_cast<size_t>(m_table[slot] - 1)];
        if (entry.hash == hash && entry.size == size && std::equal(bytes, bytes + size, m_bytes.data() + entry.offset))
            return &entry.text;
    }
    return nullptr;
}

const QString &RepeatedTexts::add(const char *bytes, int size, const QString &text)
{
    // Grows when this entry would fill more than half the slots. With 32 entries in 64 slots, the
    // 33rd gives 66 > 64, so the table becomes 128 and the 32 entries are re-filed from their
    // stored hashes.
    if ((m_entries.size() + 1) * 2 > m_table.size()) {
        m_table.assign(std::max<size_t>(64, m_table.size() * 2), 0);
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_table[freeSlot(m_entries[i].hash)] = static_cast<int>(i) + 1;
    }
    const uint hash = hashOf(bytes, size);
    // The slot holds the entry's number plus one, because 0 marks a free slot.
    m_table[freeSlot(hash)] = static_cast<int>(m_entries.size()) + 1;
    m_entries.push_back({m_bytes.size(), size, hash, text});
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return m_entries.back().text;
}

size_t RepeatedTexts::freeSlot(uint hash) const
{
    const size_t mask = m_table.size() - 1;
    size_t slot = hash & mask;
    while (m_table[slot] != 0)
        slot = (slot + 1) & mask;
    return slot;
}
