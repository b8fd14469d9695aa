/*
 * Checks the scan that finds the outermost cells of a grid: one point each for left, right, top
 * and bottom, with x as column and y as row. Catalogue shapes are compared in a parameterized
 * test, followed by the default board, a shifted block and grids without cells. Blocks and boards
 * share the scan, and an empty board position, code 1, counts as a cell just like a coloured one.
 */
#include "core/LimitCoordinates.h"
#include "core/BlockShapes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace core {

// Stands in core itself, as GoogleTest finds it by argument lookup, which would not look inside
// the unnamed namespace below.
void PrintTo(const LimitCoordinates& l, std::ostream* os) {
    *os << "left(" << l.left.x << "," << l.left.y << ") right(" << l.right.x << "," << l.right.y << ") top("
        << l.top.x << "," << l.top.y << ") bot(" << l.bot.x << "," << l.bot.y << ")";
}

namespace {

struct LimitCase {
    BlockDefaulType type;
    LimitCoordinates expected; // left, right, top, bot; each (x = column, y = row)
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << "type " << c.type; }

class ShapeLimits : public ::testing::TestWithParam<LimitCase> {};

// Ties keep the point met first when scanning rows upward and columns rightward.
TEST_P(ShapeLimits, ScanKeepsTheFirstPointOnATie) {
    // The upright skew has cells (1,0), (0,1), (1,1) and (0,2) as column and row. Column 0 is
    // first met at row 1, so left is (0,1), and right is (1,0), not (1,1).
    const auto block = createTableMatrixForBlock(GetParam().type, kCellColor1, 0, 0, -1);
    EXPECT_EQ(limitCoordinatesOf(*block), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeLimits,
                         ::testing::Values(LimitCase{kBlockHookUpLeft, {{0, 0}, {2, 0}, {0, 1}, {0, 0}}},
                                           LimitCase{kBlockSkewVertical, {{0, 1}, {1, 0}, {0, 2}, {1, 0}}},
                                           LimitCase{kBlockCornerUpRight, {{0, 1}, {1, 0}, {0, 1}, {1, 0}}},
                                           LimitCase{kBlockBigCornerUpRight,
                                                     {{0, 2}, {2, 0}, {0, 2}, {2, 0}}},
                                           LimitCase{kBlockTeeUp, {{0, 0}, {2, 0}, {1, 1}, {0, 0}}},
                                           LimitCase{kBlockTeeDown, {{0, 1}, {2, 1}, {0, 1}, {1, 0}}},
                                           LimitCase{kBlockSkewHorizontal, {{0, 0}, {2, 1}, {1, 1}, {0, 0}}},
                                           LimitCase{kBlockSquare3, {{0, 0}, {2, 0}, {0, 2}, {0, 0}}},
                                           LimitCase{kBlockVertical4, {{0, 0}, {0, 0}, {0, 3}, {0, 0}}},
                                           LimitCase{kBlockSingle, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}));

TEST(LimitCoordinates, DefaultBoard) {
    const auto board = createBoardMatrixForDefaultBoard();
    EXPECT_EQ(limitCoordinatesOf(*board), (LimitCoordinates{{0, 6}, {7, 6}, {0, 13}, {0, 6}}));
}

TEST(LimitCoordinates, MovedBlockMovesItsPoints) {
    // Each point moves by 3 columns and 4 rows, so left goes from (0,1) to (3,5).
    const auto block = createTableMatrixForBlock(kBlockTeeDown, kCellColor1, 4, 3, -1);
    EXPECT_EQ(limitCoordinatesOf(*block), (LimitCoordinates{{3, 5}, {5, 5}, {3, 5}, {4, 4}}));
}

TEST(LimitCoordinates, GridWithoutCellsLeavesThePointsAsTheyWere) {
    const LimitCoordinates before{{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    for (const TableMatrix& m :
         {TableMatrix{}, *TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns)}) {
        // Without cells there is no outermost point, so the call reports false and must not touch
        // the caller's values.
        LimitCoordinates limits = before;
        EXPECT_FALSE(calculateLimitCordinates(m, limits));
        EXPECT_EQ(limits, before);
    }
    EXPECT_EQ(limitCoordinatesOf(TableMatrix{}), LimitCoordinates{});
}

} // namespace
} // namespace core
