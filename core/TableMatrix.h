// TableMatrix: a grid of signed 16-bit cell codes held as a list of rows; row 0 is the bottom row
// on screen, column 0 the left. Every grid of the game (board, block, table) lives in the 19 × 8
// table frame. A matrix is a value: it owns its rows, and whoever holds the matrix (usually through
// the std::unique_ptr the creators return) owns it.
//
// Reads and writes by (row, column) are bounds-checked: a position outside the rows, or beyond the
// end of its own row, reads 0 and ignores writes, so no rule can step outside a ragged or small grid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

using CellCode = std::int16_t;
using MatrixRow = std::vector<CellCode>;
using MatrixRows = std::vector<MatrixRow>;

inline constexpr int kFrameRows = 19;   // rows of the table frame
inline constexpr int kFrameColumns = 8; // columns of the table frame

class TableMatrix final {
public:
    TableMatrix() = default;
    explicit TableMatrix(MatrixRows rows) : m_rows(std::move(rows)) {}

    // A new matrix of `rows` rows of `cols` cells each, all 0.
    static std::unique_ptr<TableMatrix> createDefaultTableMatrix(unsigned rows, unsigned cols);

    // The saved-game text of a grid: the 19 × 8 frame in row-major order, eight cells packed into
    // one unsigned 64-bit number (first cell in the lowest byte), written in decimal and joined by
    // ",". Cells missing from a smaller grid count as 0; only the low byte of a code is kept.
    static std::string convertMatrixToString(const MatrixRows& rows);

    // Reads the saved-game text back: always a 19 × 8 grid. Each comma-separated piece is read as
    // the C library reads an unsigned number with base 0 (decimal, "0x" hexadecimal, leading 0
    // octal); a piece that is no number reads 0; pieces and bytes beyond the frame are ignored and
    // cells that no piece reaches stay 0.
    static MatrixRows convertStringToMatrix(std::string_view text);

    const MatrixRows& getRows() const { return m_rows; }
    MatrixRows& getRows() { return m_rows; }

    // The number of rows, and the number of columns as the length of row 0 (0 for no rows).
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    int getColumnCount() const { return m_rows.empty() ? 0 : static_cast<int>(m_rows.front().size()); }

    // True when (row, col) names a stored cell.
    bool contains(int row, int col) const;

    // The code at (row, col), or 0 outside the grid.
    CellCode at(int row, int col) const;

    // Sets the code at (row, col); a position outside the grid is ignored.
    void set(int row, int col, CellCode code);

    // The number of cells whose code is at least `minimum` (a block's cells: minimum 1; the filled
    // positions of a board: minimum 2).
    int countCodesAtLeast(CellCode minimum) const;

    bool operator==(const TableMatrix&) const = default;

private:
    MatrixRows m_rows;
};

} // namespace core
