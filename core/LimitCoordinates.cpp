/*
 * Bounds a grid's non-zero cells in one pass. The by-value form starts from (0, 0) points and
 * ignores the scan's result, so an empty grid yields the same limits as a single cell at (0, 0).
 */
#include "core/LimitCoordinates.h"

namespace core {

bool calculateLimitCordinates(const TableMatrix& matrix, LimitCoordinates& limits) {
    bool found = false;
    const MatrixRows& rows = matrix.getRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == 0) continue;
            const GridPoint cell{static_cast<int>(c), static_cast<int>(r)};
            if (!found) {
                limits = {cell, cell, cell, cell};
                found = true;
                continue;
            }
            if (cell.x < limits.left.x) limits.left = cell;
            if (cell.x > limits.right.x) limits.right = cell;
            // Rows come in ascending order, so bot is final once the first cell is found.
            if (cell.y > limits.top.y) limits.top = cell;
        }
    }
    return found;
}

LimitCoordinates limitCoordinatesOf(const TableMatrix& matrix) {
    LimitCoordinates limits;
    calculateLimitCordinates(matrix, limits);
    return limits;
}

} // namespace core
