// Grid points and the limit coordinates: the four points that bound a grid's non-zero cells, over
// which every placement rule iterates.
#pragma once

#include "core/TableMatrix.h"

namespace core {

// A whole-number position in a grid: x is the column, y the row. Also used for offsets, where x is
// the number of columns and y the number of rows a block is moved by.
struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// The bounding points of a grid's non-zero cells: left.x is the smallest column, right.x the largest
// column, top.y the highest row and bot.y the lowest row holding a non-zero code. They start at (0, 0).
struct LimitCoordinates {
    GridPoint left;
    GridPoint right;
    GridPoint top;
    GridPoint bot;
    bool operator==(const LimitCoordinates&) const = default;
};

// Scans `matrix` from row 0 upward and each row from column 0 rightward. The first non-zero cell
// sets all four points; a later cell replaces left, right or top only when it lies strictly further
// out, so on a tie the point found first stays, and bot stays the leftmost cell of the lowest
// occupied row. A matrix without a non-zero cell leaves `limits` as it was; the result tells whether
// a cell was found.
bool calculateLimitCordinates(const TableMatrix& matrix, LimitCoordinates& limits);

// The limit coordinates of `matrix`, starting from (0, 0) points.
LimitCoordinates limitCoordinatesOf(const TableMatrix& matrix);

// Visits the limit box row by row from bot.y up to top.y, each row from left.x to right.x,
// calling visit(row, column). Stops early, returning false, when visit returns false.
template <typename Visit> bool forEachInLimitBox(const LimitCoordinates& limits, Visit&& visit) {
    for (int row = limits.bot.y; row <= limits.top.y; ++row)
        for (int col = limits.left.x; col <= limits.right.x; ++col)
            if (!visit(row, col)) return false;
    return true;
}

} // namespace core
