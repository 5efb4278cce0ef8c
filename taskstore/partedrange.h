#pragma once

#include "taskstore_export.h"

#include <cstddef>
#include <functional>

// A range of rows worked through in parts of equal length, each part on a
// thread of its own (the first on the calling thread), at most one part per
// processor. A range too short for two parts of the least length is one part:
// a thread costs more than it saves on a short one.
class TASKSTORE_EXPORT PartedRange
{
public:
    PartedRange(size_t count, size_t leastPart);

    size_t parts() const;
    // The rows of each part but the last, which may have fewer.
    size_t partLength() const;
    // The number of the part that begins at from (0 to parts() - 1).
    size_t partAt(size_t from) const;
    // Runs work(from, to) on every part; returns once all are done.
    void run(const std::function<void(size_t, size_t)> &work) const;

private:
    size_t m_count;
    size_t m_parts;
    size_t m_partLength;
};
