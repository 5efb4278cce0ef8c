#include "rowmoves.h"

#include <algorithm>
#include <utility>

namespace {

// Which rows keep their places: those of the longest run of places rising
// down the rows, the fewest moves put the others in order. Marked by new place.
std::vector<bool> staysInPlace(const std::vector<int> &places)
{
    const int count = static_cast<int>(places.size());
    // The last row of the best run of each length found so far, and the row
    // each row's run goes on from.
    std::vector<int> runEnds;
    std::vector<int> before(places.size(), -1);
    for (int row = 0; row < count; ++row) {
        const int place = places[static_cast<size_t>(row)];
        // Most rows go on the longest run, as the rows of a list that is
        // nearly in order do, without a search.
        if (!runEnds.empty() && places[static_cast<size_t>(runEnds.back())] < place) {
            before[static_cast<size_t>(row)] = runEnds.back();
            runEnds.push_back(row);
            continue;
        }
        const auto at = std::lower_bound(runEnds.begin(), runEnds.end(), place, [&places](int end, int value) {
            return places[static_cast<size_t>(end)] < value;
        });
        if (at != runEnds.begin())
            before[static_cast<size_t>(row)] = *(at - 1);
        if (at == runEnds.end())
            runEnds.push_back(row);
        else
            *at = row;
    }
    std::vector<bool> stays(places.size(), false);
    for (int row = runEnds.empty() ? -1 : runEnds.back(); row >= 0; row = before[static_cast<size_t>(row)])
        stays[static_cast<size_t>(places[static_cast<size_t>(row)])] = true;
    return stays;
}

} // namespace

RowMoves::RowMoves(std::vector<int> places) : m_shown(std::move(places)), m_stays(staysInPlace(m_shown))
{
    m_count = static_cast<int>(std::count(m_stays.cbegin(), m_stays.cend(), false));
}

int RowMoves::count() const
{
    return m_count;
}

int RowMoves::placeAt(int row) const
{
    return m_shown[static_cast<size_t>(row)];
}

int RowMoves::rowOf(int place) const
{
    return static_cast<int>(std::find(m_shown.cbegin(), m_shown.cend(), place) - m_shown.cbegin());
}

bool RowMoves::next(int *from, int *to)
{
    const int rows = static_cast<int>(m_shown.size());
    for (; m_place < rows; ++m_place) {
        if (m_stays[static_cast<size_t>(m_place)])
            continue;
        m_from = rowOf(m_place);
        m_to = m_place == 0 ? 0 : rowOf(m_place - 1) + 1;
        // Already right below the row before it.
        if (m_from == m_to)
            continue;
        *from = m_from;
        *to = m_to;
        return true;
    }
    return false;
}

void RowMoves::step()
{
    m_shown.erase(m_shown.begin() + m_from);
    m_shown.insert(m_shown.begin() + (m_from < m_to ? m_to - 1 : m_to), m_place);
    ++m_place;
}
