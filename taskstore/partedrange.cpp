/*
 * Splits a count of rows into near-equal parts, sized by the processor count and a least part
 * length, and runs work on all of them at once.
 */
#include "partedrange.h"

#include <QThread>

#include <algorithm>
#include <future>
#include <vector>

// With 8 ideal threads, count 1000 and leastPart 100: parts is min(8, 10) = 8 and partLength is
// ceil(1000 / 8) = 125.
PartedRange::PartedRange(size_t count, size_t leastPart)
    : m_count(count), m_parts(std::min(static_cast<size_t>(std::max(QThread::idealThreadCount(), 1)),
                                       leastPart > 0 ? count / leastPart : count)),
      m_partLength(m_parts < 2 ? count : (count + m_parts - 1) / m_parts)
{
    m_parts = std::max<size_t>(m_parts, 1);
}

size_t PartedRange::parts() const
{
    return m_parts;
}

size_t PartedRange::partLength() const
{
    return m_partLength;
}

size_t PartedRange::partAt(size_t from) const
{
    return m_partLength > 0 ? from / m_partLength : 0;
}

void PartedRange::run(const std::function<void(size_t, size_t)> &work) const
{
    std::vector<std::future<void>> others;
    others.reserve(m_parts);
    for (size_t from = m_partLength; from < m_count; from += m_partLength)
        others.push_back(std::async(std::launch::async, work, from, std::min(from + m_partLength, m_count)));
    // The first part runs here while the others run; a count of 0 gives work(0, 0).
    work(0, std::min(m_partLength, m_count));
    for (std::future<void> &other : others)
        other.get();
}
