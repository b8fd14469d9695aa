/*
 * Checks whether a block may be dropped at an offset, which lines such a drop completes, whether a
 * block fits anywhere, and when the held blocks leave no move. Boards are drawn as pictures and
 * turned into matrices; the rules receive views of board and block, so a test can change a view's
 * flags or supply its own occupancy predicate without touching the matrix. The parameterised cases
 * run through one shared body for drops and one for lines.
 */
#include "core/PlacementRules.h"

#include "GridPictures.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace core {
namespace {

using test::blockFromPicture;
using test::boardFromPicture;
using test::heldBlock;
using test::viewOf;

// The eight strings stand for frame rows 13 down to 6, and a character's index is its frame
// column. Offsets in the cases are frame coordinates too, which is why the bottom left of the
// board is column 0, row 6.
const std::vector<std::string> kEmpty = {"........", "........", "........", "........",
                                         "........", "........", "........", "........"};

struct DropCase {
    const char* name;
    std::vector<std::string> board;
    BlockDefaulType type;
    int dx, dy;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DropCase; failures then show the case name instead of raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, AcceptsOnlyDropsOntoExistingFreePositionsInsideTheFrame) {
    const DropCase& c = GetParam();
    const TableMatrix board = boardFromPicture(c.board);
    const auto block = heldBlock(c.type);
    EXPECT_EQ(checkDropBlockAvailable(viewOf(board), block.view(), c.dy, c.dx), c.accepted);
}

// A 2 by 2 block reaches one past its offset: at dx 6, dy 12 it covers columns 6 and 7 and rows 12
// and 13, while dy 13 would touch void row 14. The largest int must be refused as well, although
// an int cannot hold that value plus 1. Case names become part of the test names, so they may
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(DropCase{"BottomLeftOfBoard", kEmpty, kBlockSquare2, 0, 6, true},
                      DropCase{"TopRightOfBoard", kEmpty, kBlockSquare2, 6, 12, true},
                      DropCase{"ReachesVoidRowBelow", kEmpty, kBlockSquare2, 0, 5, false},
                      DropCase{"ReachesVoidRowAbove", kEmpty, kBlockSquare2, 0, 13, false},
                      DropCase{"LeavesFrameRight", kEmpty, kBlockSquare2, 7, 6, false},
                      DropCase{"LeavesFrameLeft", kEmpty, kBlockSquare2, -1, 6, false},
                      DropCase{"LeavesFrameTop", kEmpty, kBlockSquare2, 0, 18, false},
                      DropCase{"LeavesFrameBottom", kEmpty, kBlockSquare2, 0, -1, false},
                      DropCase{"HugeOffset", kEmpty, kBlockSquare2, 2147483647, 2147483647, false},
                      DropCase{"OntoACell",
                               {"........", "........", "........", "........", "........", "........",
                                "........", ".3......"},
                               kBlockSquare2,
                               0,
                               6,
                               false},
                      DropCase{"BesideACell",
                               {"........", "........", "........", "........", "........", "........",
                                "........", "..3....."},
                               kBlockSquare2,
                               0,
                               6,
                               true},
                      // Only cells of the shape count: the hole under type 18's corner may hold a cell.
                      DropCase{"ShapeGapOverACell",
                               {"........", "........", "........", "........", "........", "........",
                                "........", "5......."},
                               kBlockSkewVertical,
                               0,
                               6,
                               true},
                      DropCase{"OntoAVoidInsideTheBoard",
                               {"........", "........", "........", "........", "........", "........",
                                "........", ".#......"},
                               kBlockSquare2,
                               0,
                               6,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DropTest, BlockHeldToItsHintAdditionIsRefusedEverywhereElse) {
    const TableMatrix board = boardFromPicture(kEmpty);
    const auto held = heldBlock(kBlockSingle);
    BlockView block = held.view();
    block.isOnlyAvailableInHintAddition = true;
    block.hintAddition = {3, 9}; // column offset 3, row offset 9

    // Row 9 and column 3 match the hint, whose x is 3 and y is 9. Column 4 is just as free but is
    // refused.
    EXPECT_TRUE(checkDropBlockAvailable(viewOf(board), block, 9, 3));
    EXPECT_FALSE(checkDropBlockAvailable(viewOf(board), block, 9, 4));
    EXPECT_FALSE(checkDropBlockAvailable(viewOf(board), block, 3, 9)); // the two offsets are not swapped
    // Being held to one offset does not make the block count as unplaceable: the fit search still
    // answers yes on this board, where the hinted place is free.
    EXPECT_TRUE(checkBlockCanPlaceInBoard(viewOf(board), block, false));
}

TEST(DropTest, OccupancyIsTheBoardsAnswerNotTheCode) {
    const TableMatrix board = boardFromPicture(kEmpty);
    const auto block = heldBlock(kBlockSingle);
    // The matrix has no cells, so the refusal at column 2 can come only from this predicate;
    // column 3, where it answers false, is accepted.
    const auto cellAtSixTwo = [](int row, int col) { return row == 6 && col == 2; };
    EXPECT_FALSE(checkDropBlockAvailable(viewOf(board), block.view(), 6, 2, cellAtSixTwo));
    EXPECT_TRUE(checkDropBlockAvailable(viewOf(board), block.view(), 6, 3, cellAtSixTwo));
}

TEST(DropTest, NoBoardOrNoBlockRefuses) {
    const TableMatrix board = boardFromPicture(kEmpty);
    // Each default-built view is paired with a valid partner and an offset where the drop would
    // otherwise be accepted, so the absence alone causes the refusal.
    EXPECT_FALSE(checkDropBlockAvailable(BoardView{}, heldBlock(kBlockSingle).view(), 6, 0));
    EXPECT_FALSE(checkDropBlockAvailable(viewOf(board), BlockView{}, 6, 0));
}

// ---- line detection

struct LineCase {
    const char* name;
    std::vector<std::string> board;
    TableMatrix block;
    GridPoint offset;
    int rows, cols;
    std::vector<GridPoint> positions; // empty: check the counts only
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, FindsTheLinesThatTheDropCompletes) {
    const LineCase& c = GetParam();
    const TableMatrix board = boardFromPicture(c.board);
    const BlockView block{&c.block, limitCoordinatesOf(c.block)};
    const ClearedLines preview = findClearedLines(viewOf(board), block, c.offset);
    EXPECT_EQ(preview.rowsCleared, c.rows);
    EXPECT_EQ(preview.columnsCleared, c.cols);
    if (!c.positions.empty()) {
        EXPECT_EQ(preview.positions, c.positions);
    }

    // After the drop the block's cells stand on the board; the answer must not change.
    TableMatrix dropped = board;
    // On the board, 1 marks a free position, so block codes are written one higher: a block cell
    // of code 1 becomes 2, or it would read as free. Zero cells are skipped, so gaps in the shape
    // leave the board as it was.
    for (int r = 0; r < kFrameRows; ++r)
        for (int col = 0; col < kFrameColumns; ++col)
            if (c.block.at(r, col) != 0)
                dropped.set(r + c.offset.y, col + c.offset.x, c.block.at(r, col) + 1);
    // The same block and offset are passed again because the block's cells decide which rows and
    // columns are examined.
    const ClearedLines after = findClearedLines(viewOf(dropped), block, c.offset);
    EXPECT_EQ(after.positions, preview.positions);
    EXPECT_EQ(after.rowsCleared, preview.rowsCleared);
    EXPECT_EQ(after.columnsCleared, preview.columnsCleared);
}

// Both ends are included, and each point is {column, row}: rowPositions(6, 0, 2) gives {0, 6}, {1,
// 6}, {2, 6}. The order matters because the lists are compared element by element.
std::vector<GridPoint> rowPositions(int row, int from, int to) {
    std::vector<GridPoint> out;
    for (int col = from; col <= to; ++col)
        out.push_back({col, row});
    return out;
}

// A void splits a line, so one row can count twice. In "11.#1.11" a drop on column 2 fills columns
// 0 to 2, while the gap at column 5 keeps the right side from clearing. In "11.#1111" the drop
// lies on the left, yet the full right side clears as well and the row count is 2. The custom
// block puts a cell on either side of the void, and each side is still counted once.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTest,
    ::testing::Values(
        LineCase{"NothingOnAnEmptyBoard", kEmpty, *heldBlock(kBlockSquare2).matrix, {0, 6}, 0, 0, {}},
        LineCase{
            "OneRow",
            {"........", "........", "........", "........", "........", "........", "........", "123456.."},
            *heldBlock(kBlockHorizontal2).matrix,
            {6, 6},
            1,
            0,
            rowPositions(6, 0, 7)},
        LineCase{
            "OneColumnListedBottomUp",
            {"........", "2.......", "2.......", "2.......", "2.......", "2.......", "2.......", "2......."},
            *heldBlock(kBlockSingle).matrix,
            {0, 13},
            0,
            1,
            {{0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}}},
        // A full line that no block cell lies on is left alone.
        LineCase{
            "FullLineAwayFromTheBlockIsNotExamined",
            {"11111111", "........", "........", "........", "........", "........", "........", "........"},
            *heldBlock(kBlockSingle).matrix,
            {0, 6},
            0,
            0,
            {}},
        LineCase{
            "VoidSplitsARowAndOnlyTheFullSideClears",
            {"........", "........", "........", "........", "........", "........", "........", "11.#1.11"},
            *heldBlock(kBlockSingle).matrix,
            {2, 6},
            1,
            0,
            rowPositions(6, 0, 2)},
        LineCase{
            "BothSidesOfAVoidClearAndCountApart",
            {"........", "........", "........", "........", "........", "........", "........", "11.#1111"},
            *heldBlock(kBlockSingle).matrix,
            {2, 6},
            2,
            0,
            {{0, 6}, {1, 6}, {2, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}},
        LineCase{
            "VoidSplitsAColumn",
            {"........", "........", "........", "#.......", "1.......", "1.......", "1.......", "........"},
            *heldBlock(kBlockSingle).matrix,
            {0, 6},
            0,
            1,
            {{0, 6}, {0, 7}, {0, 8}, {0, 9}}},
        // Three rows and three columns: 60 + 9; every crossing is listed twice.
        LineCase{
            "ThreeRowsAndThreeColumns",
            {"333.....", "333.....", "333.....", "333.....", "333.....", "...33333", "...33333", "...33333"},
            *heldBlock(kBlockSquare3).matrix,
            {0, 6},
            3,
            3,
            {}},
        // Two block cells in one row and one column: each line is examined once.
        LineCase{
            "EachRowOnce",
            {"........", "........", "........", "........", "........", "........", "........", "..111111"},
            *heldBlock(kBlockHorizontal2).matrix,
            {0, 6},
            1,
            0,
            rowPositions(6, 0, 7)},
        LineCase{
            "EachColumnOnce",
            {"1.......", "1.......", "1.......", "1.......", "1.......", "1.......", "........", "........"},
            *heldBlock(kBlockVertical2).matrix,
            {0, 6},
            0,
            1,
            {{0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}}},
        LineCase{
            "CustomBlockOverBothSidesOfAVoid",
            {"........", "........", "........", "........", "........", "........", "........", ".11#111."},
            blockFromPicture({"1......1"}),
            {0, 6},
            2,
            0,
            {{0, 6}, {1, 6}, {2, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineTest, CrossingPositionsAreListedTwiceInTheOrderFound) {
    const TableMatrix board = boardFromPicture(
        {"333.....", "333.....", "333.....", "333.....", "333.....", "...33333", "...33333", "...33333"});
    const auto block = heldBlock(kBlockSquare3);
    const ClearedLines lines = findClearedLines(viewOf(board), block.view(), {0, 6});
    // Three rows and three columns of 8 positions give 48 entries. The assertion ends the test on
    // any other size, since begin() + 16 below needs at least 16 entries.
    ASSERT_EQ(lines.positions.size(), 48u);
    // The first block cell (row 6, column 0) yields column 0 bottom-up, then row 6 left to right.
    std::vector<GridPoint> expectedStart;
    for (int row = 6; row <= 13; ++row)
        expectedStart.push_back({0, row});
    for (int col = 0; col <= 7; ++col)
        expectedStart.push_back({col, 6});
    EXPECT_EQ(std::vector<GridPoint>(lines.positions.begin(), lines.positions.begin() + 16), expectedStart);
    // The crossings are the nine positions under the block, columns 0 to 2 and rows 6 to 8. Each
    // belongs to one full row and one full column, hence 9 * 2 = 18.
    int crossings = 0;
    for (const GridPoint& p : lines.positions)
        if (p.x <= 2 && p.y <= 8) ++crossings;
    EXPECT_EQ(crossings, 18);
}

TEST(LineTest, AppendsToWhatTheCallerPassed) {
    const TableMatrix board = boardFromPicture(
        {"........", "........", "........", "........", "........", "........", "........", "1111111."});
    // The list and both counters start with values to show that the call adds to them and resets
    // nothing. Filling column 7 completes row 6: rows go from 1 to 2, eight positions join the one
    // already there, and columns stay at 2.
    std::vector<GridPoint> list{{9, 9}};
    int rows = 1;
    int cols = 2;
    checkForClearRowsAndCols(viewOf(board), heldBlock(kBlockSingle).view(), {7, 6}, list, rows, cols);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(list.front(), (GridPoint{9, 9}));
}

// ---- fit search and out of moves

TEST(FitSearch, TriesBoardPositionsFromTheBottomLeftAndStopsAtTheFirstFit) {
    struct Case {
        std::vector<std::string> board;
        BlockDefaulType type;
        std::optional<GridPoint> firstFit;
    };
    // The fourth string is frame row 13 - 3 = 10, so the hole is {5, 10}. A single cell fits
    // there, but a two-cell bar finds no free neighbour.
    const std::vector<std::string> oneHole = {"11111111", "11111111", "11111111", "11111.11",
                                              "11111111", "11111111", "11111111", "11111111"};
    // Free positions touch only at their corners, so a single cell fits at {0, 6} while no
    // two-cell bar fits anywhere.
    const std::vector<std::string> checker = {"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                                              "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1"};
    const std::vector<std::string> full(8, "11111111");
    const std::vector<Case> cases = {
        {kEmpty, kBlockSquare2, GridPoint{0, 6}},
        {kEmpty, kBlockSkewVertical, GridPoint{0, 6}},
        {kEmpty, kBlockSquare3, GridPoint{0, 6}},
        {oneHole, kBlockSingle, GridPoint{5, 10}},
        {oneHole, kBlockHorizontal2, std::nullopt},
        {checker, kBlockSingle, GridPoint{0, 6}},
        {checker, kBlockVertical2, std::nullopt},
        {full, kBlockSingle, std::nullopt},
        // Type 4 (11 / 01) has a gap at its bottom left, which may hang over a cell.
        {{"........", "........", "........", "........", "........", "........", "........", "1......."},
         kBlockCornerUpRight,
         GridPoint{0, 6}},
    };
    for (const Case& c : cases) {
        const TableMatrix board = boardFromPicture(c.board);
        const auto block = heldBlock(c.type);
        EXPECT_EQ(findFirstFit(viewOf(board), block.view()), c.firstFit) << "type " << c.type;
        // With false as the last argument the yes-or-no check has to agree with the search. With
        // true it answers no in each of these cases, even where a place exists.
        EXPECT_EQ(checkBlockCanPlaceInBoard(viewOf(board), block.view(), false), c.firstFit.has_value());
        EXPECT_FALSE(checkBlockCanPlaceInBoard(viewOf(board), block.view(), true));
    }
}

TEST(FitSearch, AbsentOrReleasedBlocksFitNowhere) {
    const TableMatrix board = boardFromPicture(kEmpty);
    const auto held = heldBlock(kBlockSingle);
    BlockView released = held.view();
    released.isReadyToRelease = true;
    EXPECT_FALSE(checkBlockCanPlaceInBoard(viewOf(board), released, false));
    EXPECT_FALSE(checkBlockCanPlaceInBoard(viewOf(board), BlockView{}, false));
    EXPECT_FALSE(checkBlockCanPlaceInBoard(BoardView{}, held.view(), false));
}

TEST(FitSearch, AsksTheBoardWhetherACellStands) {
    const TableMatrix board = boardFromPicture(kEmpty);
    const auto block = heldBlock(kBlockSingle);
    // Reports a cell everywhere but at row 13, column 7, the board's top right corner, so the
    // search has to reach that position although the matrix itself is empty.
    const auto allButLast = [](int row, int col) { return !(row == 13 && col == 7); };
    EXPECT_EQ(findFirstFit(viewOf(board), block.view(), allButLast), (GridPoint{7, 13}));
}

TEST(OutOfMoves, TrueOnlyWhenNoHeldBlockFits) {
    const TableMatrix board = boardFromPicture(
        {"11111111", "11111111", "11111111", "11111.11", "11111111", "11111111", "11111111", "11111111"});
    const auto single = heldBlock(kBlockSingle);
    const auto bar = heldBlock(kBlockHorizontal5);
    BlockView placed = single.view();
    // The single block would fit the hole at {5, 10}; this flag takes it out of the search, so in
    // the mixed hand below the bar alone decides.
    placed.isReadyToRelease = true;

    EXPECT_TRUE(checkOutOfMove(viewOf(board), {}));
    EXPECT_TRUE(checkOutOfMove(viewOf(board), std::array{placed, placed, placed}));
    EXPECT_TRUE(checkOutOfMove(viewOf(board), std::array{placed, bar.view(), placed}));
    // The bar comes first and does not fit, so the check has to go on past it to the single block
    // in the last slot.
    EXPECT_FALSE(checkOutOfMove(viewOf(board), std::array{bar.view(), placed, single.view()}));

    // An empty hand counts as fully released, while one block still held, here in the middle, is
    // enough for a no.
    EXPECT_TRUE(checkAllBlocksAlreadyRelease({}));
    EXPECT_TRUE(checkAllBlocksAlreadyRelease(std::array{placed, placed, placed}));
    EXPECT_FALSE(checkAllBlocksAlreadyRelease(std::array{placed, bar.view(), placed}));
}

} // namespace
} // namespace core
