/*
 * Numbers each distinct text 0, 1, 2 and so on in the order it was first seen. m_texts holds each
 * text at its number. m_table is an open-addressing table with linear probing that stores number +
 * 1, with 0 marking an empty slot. Its size is a power of two, at least 64, and it is kept at most
 * half full.
 */
#include "textnumbers.h"

#include <QHash>

#include <algorithm>

namespace {

// Any seed but 0: with one, Qt hashes a text with the processor's CRC
// instruction where it has one, several times faster than without.
constexpr uint HashSeed = 0x9e3779b9;

size_t hashOf(const QString &text)
{
    return qHash(text, HashSeed);
}

} // namespace

int TextNumbers::find(const QString &text) const
{
    if (m_table.empty())
        return -1;
    // The mask works only because the size is a power of two. The probe ends at an empty slot,
    // which a table at most half full always has.
    const size_t mask = m_table.size() - 1;
    for (size_t slot = hashOf(text) & mask; m_table[slot] != 0; slot = (slot + 1) & mask) {
        if (m_texts[static_cast<size_t>(m_table[slot] - 1)] == text)
            return m_table[slot] - 1;
    }
    return -1;
}

int TextNumbers::numberOf(const QString &text)
{
    const int known = find(text);
    if (known >= 0)
        return known;
    // The table grows before it passes half full. For example, with 32 texts in 64 slots, adding a
    // 33rd gives 66 > 64, so the table becomes 128 slots and every text is placed again.
    if ((m_texts.size() + 1) * 2 > m_table.size()) {
        m_table.assign(std::max<size_t>(64, m_table.size() * 2), 0);
        for (size_t i = 0; i < m_texts.size(); ++i)
            m_table[freeSlotFor(m_texts[i])] = static_cast<int>(i) + 1;
    }
    m_table[freeSlotFor(text)] = static_cast<int>(m_texts.size()) + 1;
    m_texts.push_back(text);
    return static_cast<int>(m_texts.size()) - 1;
}

size_t TextNumbers::freeSlotFor(const QString &text) const
{
    const size_t mask = m_table.size() - 1;
    size_t slot = hashOf(text) & mask;
    while (m_table[slot] != 0)
        slot = (slot + 1) & mask;
    return slot;
}
