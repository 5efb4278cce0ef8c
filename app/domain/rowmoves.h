#pragma once

#include <vector>

// A list's rows put in a new order, told to its views as single-row moves:
// the rows of the longest run that keeps its order stay, and each other row
// goes, in the new order, right below the row that comes before it there.
// Meanwhile it answers where each row stands as the views were last told.
class RowMoves
{
public:
    // Beyond this many moves a new order is better told as one change of
    // layout: each move walks the rows, here and in the views.
    static constexpr int MaxMoves = 200;

    // places holds each row's new place, by the row the views last saw it in
    // (a permutation).
    explicit RowMoves(std::vector<int> places);

    int count() const;
    // The new place of the row the views see at row.
    int placeAt(int row) const;
    // The row the views see the record of a new place in.
    int rowOf(int place) const;
    // The next move, as QAbstractItemModel::beginMoveRows takes it (to is
    // the row it goes above, as the rows stand before the move); false once
    // every row stands in its place.
    bool next(int *from, int *to);
    // The move next gave is done: the rows read as the views see them after it.
    void step();

private:
    std::vector<int> m_shown;
    std::vector<bool> m_stays;
    int m_count = 0;
    int m_place = 0;
    int m_from = 0;
    int m_to = 0;
};
