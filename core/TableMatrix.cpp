/*
 * Turns a grid into save text and back, and guards access to single cells. Both conversions count
 * through the same row-major cell index, eight cells to a number, so a change of order or group
 * size on one side alone would scramble grids already saved. The accessors rest on contains, which
 * measures the addressed row itself.
 */
#include "core/TableMatrix.h"

#include "core/NumberText.h"

#include <array>
#include <charconv>

namespace core {

std::unique_ptr<TableMatrix> TableMatrix::createDefaultTableMatrix(unsigned rows, unsigned cols) {
    return std::make_unique<TableMatrix>(MatrixRows(rows, MatrixRow(cols, 0)));
}

namespace {

constexpr int kCellsPerNumber = 8;
constexpr int kFrameCells = kFrameRows * kFrameColumns;

// The code at a row-major index of the frame, 0 where the grid has no such cell.
CellCode frameCell(const MatrixRows& rows, int index) {
    const auto row = static_cast<std::size_t>(index / kFrameColumns);
    const auto col = static_cast<std::size_t>(index % kFrameColumns);
    if (row >= rows.size() || col >= rows[row].size()) return 0;
    return rows[row][col];
}

} // namespace

std::string TableMatrix::convertMatrixToString(const MatrixRows& rows) {
    std::string text;
    text.reserve(static_cast<std::size_t>(kFrameRows) * 21); // up to 20 digits and a comma a row
    std::array<char, 24> digits{};
    // The 152 cells make 19 numbers, and as a row is eight cells wide each number holds exactly
    // one row. Cell (2, 3) has index 19, so it goes into the third number at byte 3.
    for (int first = 0; first < kFrameCells; first += kCellsPerNumber) {
        std::uint64_t packed = 0;
        for (int k = 0; k < kCellsPerNumber; ++k) {
            // Only the low byte goes in: a code outside 0..255 must not spill into its neighbours.
            const auto byte =
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(frameCell(rows, first + k)) & 0xFFu);
            // The byte is already 64 bits wide, so the last shift, by 56, loses nothing. A row
            // starting 1, 2 with zeros after it packs to 1 + 2 * 256 = 513.
            packed |= byte << (8 * k);
        }
        if (first != 0) text.push_back(',');
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), packed);
        text.append(digits.data(), result.ptr);
    }
    return text;
}

MatrixRows TableMatrix::convertStringToMatrix(std::string_view text) {
    MatrixRows rows(kFrameRows, MatrixRow(kFrameColumns, 0));
    if (text.empty()) return rows;

    int cell = 0; // row-major write position
    std::size_t start = 0;
    while (cell < kFrameCells) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::uint64_t packed = readUnsignedBase0(piece);
        // An empty or unreadable piece still uses up its eight cells, so later pieces keep their
        // rows: in "1,,2" the 2 lands at cell 16, the start of row 2.
        for (int k = 0; k < kCellsPerNumber && cell < kFrameCells; ++k, ++cell) {
            // A byte comes back as 0 to 255, so a negative code does not survive the round trip:
            // -1 is saved as 255 and read as 255.
            const auto byte = static_cast<CellCode>((packed >> (8 * k)) & 0xFFu);
            rows[static_cast<std::size_t>(cell / kFrameColumns)]
                [static_cast<std::size_t>(cell % kFrameColumns)] = byte;
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma start equals text.size(), which substr still accepts and answers
        // with an empty piece.
        start = comma + 1;
    }
    return rows;
}

bool TableMatrix::contains(int row, int col) const {
    return row >= 0 && col >= 0 && static_cast<std::size_t>(row) < m_rows.size() &&
           static_cast<std::size_t>(col) < m_rows[static_cast<std::size_t>(row)].size();
}

CellCode TableMatrix::at(int row, int col) const {
    return contains(row, col) ? m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                              : CellCode{0};
}

void TableMatrix::set(int row, int col, CellCode code) {
    if (contains(row, col)) m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = code;
}

int TableMatrix::countCodesAtLeast(CellCode minimum) const {
    int count = 0;
    for (const MatrixRow& row : m_rows)
        for (CellCode code : row)
            if (code >= minimum) ++count;
    return count;
}

} // namespace core
