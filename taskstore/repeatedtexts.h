#pragma once

#include "taskstore_export.h"

#include <QString>

#include <vector>

// The texts a reading meets again and again (the projects and contexts its
// tasks name), by the bytes SQLite holds them in: each is converted once, and
// every later row holds the same text, without a conversion or an allocation
// of its own.
class TASKSTORE_EXPORT RepeatedTexts
{
public:
    // The text kept for the bytes, or null when none is.
    const QString *find(const char *bytes, int size) const;
    // Keeps the text for the bytes (not kept before) and gives it back.
    const QString &add(const char *bytes, int size, const QString &text);

private:
    struct Entry
    {
        size_t offset;
        int size;
        uint hash;
        QString text;
    };

    static uint hashOf(const char *bytes, int size);
    size_t freeSlot(uint hash) const;

    // The entries' bytes one after another: a few blocks that a reading
    // thread frees whole, where a block per text would leave holes among
    // its records.
    std::vector<char> m_bytes;
    std::vector<Entry> m_entries;
    // Open addressing over m_entries: an entry's number plus one, 0 for
    // free; a power of two, at least twice the entries.
    std::vector<int> m_table;
};
