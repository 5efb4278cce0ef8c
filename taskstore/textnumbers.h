#pragma once

#include "taskstore_export.h"

#include <QString>

#include <vector>

// Distinct texts, numbered from 0 in the order they were first met. Held in
// two vectors rather than in a hash of small nodes, so that a reading thread
// frees it in a few large blocks instead of leaving a hole among its records
// for every text.
class TASKSTORE_EXPORT TextNumbers
{
public:
    // The text's number, given to it now when it is new.
    int numberOf(const QString &text);
    // The text's number, or -1 when it is not known.
    int find(const QString &text) const;
    const QString &text(int number) const { return m_texts[static_cast<size_t>(number)]; }
    const std::vector<QString> &texts() const { return m_texts; }

private:
    // The first free slot of the table from the text's own.
    size_t freeSlotFor(const QString &text) const;

    std::vector<QString> m_texts;
    // Open addressing over m_texts: a text's number plus one, 0 for free; a
    // power of two, at least twice the texts.
    std::vector<int> m_table;
};
