/*
 * Turns a shape number and a colour into a new frame matrix, and fills the starting board in the
 * same kind of frame. One table of text rows defines the shapes, and shapeRowsOf guards the access
 * to it. The cell count and the block matrix both read through that guard, so an edited row
 * changes them together.
 */
#include "core/BlockShapes.h"

#include <array>

namespace core {

namespace {

// Indexed by BlockDefaulType; 0 and 1 name no shape.
const std::array<ShapeRows, kLastBlockType + 1>& catalogue() {
    // An entry's position is its type number, so inserting or moving one renumbers those after it.
    // Rows run bottom first: type 2 is "111" then "100", seen on screen as 100 above 111.
    static const std::array<ShapeRows, kLastBlockType + 1> shapes = {{
        {},
        {},
        {"111", "100"},        // 2
        {"10", "11"},          // 3
        {"01", "11"},          // 4
        {"001", "001", "111"}, // 5
        {"1"},                 // 6
        {"1", "1"},            // 7
        {"1", "1", "1"},       // 8
        {"1", "1", "1", "1"},  // 9
        {"11"},                // 10
        {"1111"},              // 11
        {"11111"},             // 12
        {"111", "010"},        // 13
        {"010", "111"},        // 14
        {"11", "11"},          // 15
        {"111", "111", "111"}, // 16
        {"110", "011"},        // 17
        {"01", "11", "10"},    // 18
    }};
    return shapes;
}

} // namespace

const ShapeRows& shapeRowsOf(BlockDefaulType type) {
    // Static, so the reference returned for a value without a shape outlives the call.
    static const ShapeRows none;
    return isBlockType(type) ? catalogue()[static_cast<std::size_t>(type)] : none;
}

int shapeCellCount(BlockDefaulType type) {
    int count = 0;
    for (std::string_view row : shapeRowsOf(type))
        for (char c : row)
            if (c == '1') ++count;
    return count;
}

std::unique_ptr<TableMatrix> createTableMatrixForBlock(BlockDefaulType type, CellColorType colour,
                                                       int rowOffset, int colOffset, int /*unused*/) {
    if (!isBlockType(type)) return nullptr;
    auto matrix = TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
    const ShapeRows& rows = shapeRowsOf(type);
    // At rowOffset 17, type 18 would reach rows 17 to 19; row 19 is outside, so three of its four
    // cells are stored.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '1') {
                // Widened so that no offset can overflow; targets outside the frame are skipped.
                const long long row = static_cast<long long>(r) + rowOffset;
                const long long col = static_cast<long long>(c) + colOffset;
                if (row >= 0 && row < kFrameRows && col >= 0 && col < kFrameColumns)
                    matrix->set(static_cast<int>(row), static_cast<int>(col), static_cast<CellCode>(colour));
            }
    return matrix;
}

std::unique_ptr<TableMatrix> createBoardMatrixForDefaultBoard() {
    auto matrix = TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
    for (int row = kDefaultBoardFirstRow; row <= kDefaultBoardLastRow; ++row)
        for (int col = 0; col < kFrameColumns; ++col)
            matrix->set(row, col, kBoardEmpty);
    return matrix;
}

int countBlockCells(const TableMatrix& block) {
    // Meant for block matrices: on a board, code 1 is an empty position and would be counted too.
    return block.countCodesAtLeast(1);
}

} // namespace core
