/*
 * Pins down the shape catalogue, the default board and the grid class they are built on. Each
 * shape is written as small text rows, built into a full frame and compared as text, together with
 * its cell count. Further tests move shapes until cells fall off the frame, ask for types that do
 * not exist, and read and write outside a grid. Row 0 is the bottom row, so the shape pictures run
 * upward.
 */
#include "core/BlockShapes.h"
#include "core/LimitCoordinates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace core {
namespace {

// The frame drawn as text, row 0 first, so a failure shows the whole grid.
std::vector<std::string> rowsAsText(const TableMatrix& m) {
    std::vector<std::string> out;
    for (const MatrixRow& row : m.getRows()) {
        std::string line;
        for (CellCode code : row)
            line += static_cast<char>('0' + code);
        out.push_back(line);
    }
    return out;
}

struct ShapeCase {
    BlockDefaulType type;
    std::vector<std::string> rowsFromBottom; // as the catalogue lists them, padded to 8 columns below
    int cells;
};

// GoogleTest finds this by argument lookup and uses it to name the failing parameter instead of
// dumping its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << "type " << c.type; }

class ShapeCatalogue : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeCatalogue, BlockMatrixHoldsTheShapeInTheBottomLeftCornerInItsColour) {
    const ShapeCase& shape = GetParam();
    const auto block = createTableMatrixForBlock(shape.type, kCellColor4, 0, 0, -1);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->getRowCount(), kFrameRows);

    std::vector<std::string> expected(kFrameRows, "00000000");
    // A 1 in the picture becomes 4, the code of the colour asked for; the rest of the 19 by 8
    // frame must stay 0.
    for (std::size_t r = 0; r < shape.rowsFromBottom.size(); ++r)
        for (std::size_t c = 0; c < shape.rowsFromBottom[r].size(); ++c)
            if (shape.rowsFromBottom[r][c] == '1') expected[r][c] = '4';
    EXPECT_EQ(rowsAsText(*block), expected);
    EXPECT_EQ(countBlockCells(*block), shape.cells);
    EXPECT_EQ(shapeCellCount(shape.type), shape.cells);
}

INSTANTIATE_TEST_SUITE_P(
    AllSeventeen, ShapeCatalogue,
    ::testing::Values(
        ShapeCase{kBlockHookUpLeft, {"111", "100"}, 4}, ShapeCase{kBlockCornerUpLeft, {"10", "11"}, 3},
        ShapeCase{kBlockCornerUpRight, {"01", "11"}, 3},
        ShapeCase{kBlockBigCornerUpRight, {"001", "001", "111"}, 5}, ShapeCase{kBlockSingle, {"1"}, 1},
        ShapeCase{kBlockVertical2, {"1", "1"}, 2}, ShapeCase{kBlockVertical3, {"1", "1", "1"}, 3},
        ShapeCase{kBlockVertical4, {"1", "1", "1", "1"}, 4}, ShapeCase{kBlockHorizontal2, {"11"}, 2},
        ShapeCase{kBlockHorizontal4, {"1111"}, 4}, ShapeCase{kBlockHorizontal5, {"11111"}, 5},
        ShapeCase{kBlockTeeUp, {"111", "010"}, 4}, ShapeCase{kBlockTeeDown, {"010", "111"}, 4},
        ShapeCase{kBlockSquare2, {"11", "11"}, 4}, ShapeCase{kBlockSquare3, {"111", "111", "111"}, 9},
        ShapeCase{kBlockSkewHorizontal, {"110", "011"}, 4},
        ShapeCase{kBlockSkewVertical, {"01", "11", "10"}, 4}));

TEST(BlockShapes, ValuesOutsideTheCatalogueMakeNoMatrix) {
    // The valid types run from 2 to 18, so 1 and 19 are the nearest values outside on either side.
    for (int type : {0, 1, 19, -1, 1000}) {
        EXPECT_EQ(createTableMatrixForBlock(static_cast<BlockDefaulType>(type), kCellColor1, 0, 0, -1),
                  nullptr)
            << type;
        EXPECT_EQ(shapeCellCount(static_cast<BlockDefaulType>(type)), 0) << type;
    }
}

TEST(BlockShapes, OffsetsMoveTheShapeAndClipWhatLeavesTheFrame) {
    struct Case {
        BlockDefaulType type;
        int rowOffset, colOffset;
        std::vector<std::pair<int, int>> cells; // (row, col) holding the colour
    };
    // An offset adds to each cell's row and column, and cells that land outside are dropped one by
    // one. The five-cell bar at column 6 would cover columns 6 to 10 and keeps 6 and 7; the square
    // at -1,-1 keeps four cells on rows and columns 0 and 1. The last case uses the extreme int
    // values, which must leave the frame empty and not wrap round into it.
    const std::vector<Case> cases = {
        {kBlockSingle, 3, 2, {{3, 2}}},
        // Only the two lowest rows of the 3 × 3 square stay inside when it starts on row 17.
        {kBlockSquare3, 17, 0, {{17, 0}, {17, 1}, {17, 2}, {18, 0}, {18, 1}, {18, 2}}},
        {kBlockHorizontal5, 0, 6, {{0, 6}, {0, 7}}},
        {kBlockSquare3, -1, -1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {kBlockSquare2, 19, 0, {}},
        {kBlockSquare2, 2147483647, -2147483647 - 1, {}},
    };
    for (const Case& c : cases) {
        const auto block = createTableMatrixForBlock(c.type, kCellColor2, c.rowOffset, c.colOffset, 0);
        // A shape clipped away completely still yields a matrix; null is kept for unknown types.
        ASSERT_NE(block, nullptr);
        TableMatrix expected = *TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
        for (auto [row, col] : c.cells)
            expected.set(row, col, kCellColor2);
        EXPECT_EQ(rowsAsText(*block), rowsAsText(expected))
            << c.type << " at " << c.rowOffset << "," << c.colOffset;
    }
}

TEST(BlockShapes, DefaultBoardIsAnEightByEightSquareOfEmptyPositionsInTheFrame) {
    const auto board = createBoardMatrixForDefaultBoard();
    ASSERT_EQ(board->getRowCount(), kFrameRows);
    for (int row = 0; row < kFrameRows; ++row) {
        ASSERT_EQ(board->getRows()[static_cast<std::size_t>(row)].size(),
                  static_cast<std::size_t>(kFrameColumns));
        const std::string expected = row >= 6 && row <= 13 ? "11111111" : "00000000";
        EXPECT_EQ(rowsAsText(*board)[static_cast<std::size_t>(row)], expected) << "row " << row;
    }
    // Eight rows of eight positions give 64, and the frame's 19 * 8 = 152 cells leave 88 void.
    EXPECT_EQ(board->countCodesAtLeast(1), 64);
    EXPECT_EQ(kFrameRows * kFrameColumns - board->countCodesAtLeast(1), 88);
}

TEST(TableMatrix, DefaultMatrixHasTheAskedSizeAndOnlyZeros) {
    const auto m = TableMatrix::createDefaultTableMatrix(3, 5);
    EXPECT_EQ(m->getRows(), MatrixRows(3, MatrixRow(5, 0)));
    // A grid without rows reports zero columns, even though 8 were asked for.
    EXPECT_EQ(TableMatrix::createDefaultTableMatrix(0, 8)->getColumnCount(), 0);
}

TEST(TableMatrix, ReadsAndWritesOutsideTheGridAreHarmless) {
    TableMatrix ragged(MatrixRows{{1, 2, 3}, {4}});
    EXPECT_EQ(ragged.at(1, 0), 4);
    EXPECT_EQ(ragged.at(1, 2), 0); // beyond the end of a short row
    EXPECT_EQ(ragged.at(-1, 0), 0);
    EXPECT_EQ(ragged.at(2, 0), 0);
    // Neither write may grow the grid: the first hits the missing end of a short row, the second a
    // missing row.
    ragged.set(1, 2, 9);
    ragged.set(5, 5, 9);
    EXPECT_EQ(ragged.getRows(), (MatrixRows{{1, 2, 3}, {4}}));
}

} // namespace
} // namespace core
