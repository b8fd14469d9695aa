// Internal helpers of the placement rules: bounds-checked reads of a grid's rows, limit boxes cut to
// the grid, and the board as the rules read it. Not part of the core's interface.
#pragma once

#include "core/FunctionRef.h"
#include "core/LimitCoordinates.h"
#include "core/TableMatrix.h"

#include <algorithm>

namespace core::detail {

// Answers whether a cell stands at board position (row, col).
using CellQuery = FunctionRef<bool(int row, int col)>;

inline constexpr CellCode kVoidCode = 0;
inline constexpr CellCode kFirstFilledCode = 2; // board codes from 2 on hold a cell

// The code at (row, col) of `rows`, 0 outside. Wide arguments, so that offset arithmetic cannot overflow.
inline CellCode codeAt(const MatrixRows& rows, long long row, long long col) {
    if (row < 0 || col < 0 || static_cast<unsigned long long>(row) >= rows.size()) return kVoidCode;
    const MatrixRow& cells = rows[static_cast<std::size_t>(row)];
    return static_cast<unsigned long long>(col) < cells.size() ? cells[static_cast<std::size_t>(col)]
                                                               : kVoidCode;
}

// A box of grid positions, inclusive on every side; empty when first > last.
struct Box {
    int firstRow = 0;
    int lastRow = -1;
    int firstCol = 0;
    int lastCol = -1;
    bool empty() const { return firstRow > lastRow || firstCol > lastCol; }
};

// The limit box cut to the cells `matrix` actually stores. Limits computed from the matrix lie
// inside already; the cut only keeps stray limits from sending a loop far outside the grid.
inline Box limitBox(const LimitCoordinates& limits, const TableMatrix& matrix) {
    const MatrixRows& rows = matrix.getRows();
    int lastCol = limits.right.x;
    if (rows.empty() || lastCol >= static_cast<int>(rows.front().size())) {
        int widest = 0;
        for (const MatrixRow& row : rows)
            widest = std::max(widest, static_cast<int>(row.size()));
        lastCol = std::min(lastCol, widest - 1);
    }
    return {std::max(limits.bot.y, 0), std::min(limits.top.y, matrix.getRowCount() - 1),
            std::max(limits.left.x, 0), lastCol};
}

// The board as the rules read it: the row count comes from the matrix, the column count from its
// row 0, and a position is occupied when the query says so (or, without a query, when its code is
// 2 or more). Borrows the matrix and the query for its own lifetime only.
class BoardReader final {
public:
    BoardReader(const TableMatrix& matrix, CellQuery existCellAt)
        : m_matrix(matrix), m_rows(matrix.getRowCount()), m_cols(matrix.getColumnCount()),
          m_existCellAt(existCellAt) {}

    // The code at (row, col), 0 outside the frame.
    CellCode code(long long row, long long col) const {
        if (row < 0 || row >= m_rows || col < 0 || col >= m_cols) return kVoidCode;
        return codeAt(m_matrix.getRows(), row, col);
    }

    // Does a cell stand at (row, col), a position inside the frame?
    bool occupied(int row, int col) const {
        return m_existCellAt ? m_existCellAt(row, col)
                             : codeAt(m_matrix.getRows(), row, col) >= kFirstFilledCode;
    }

    // Would a block cell be accepted at (row, col): an existing, unoccupied position inside the frame?
    bool accepts(long long row, long long col) const {
        return code(row, col) != kVoidCode && !occupied(static_cast<int>(row), static_cast<int>(col));
    }

    const TableMatrix& matrix() const { return m_matrix; }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    bool hasQuery() const { return static_cast<bool>(m_existCellAt); }

private:
    const TableMatrix& m_matrix;
    int m_rows = 0;
    int m_cols = 0;
    CellQuery m_existCellAt;
};

} // namespace core::detail
