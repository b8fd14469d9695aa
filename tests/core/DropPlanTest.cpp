/*
 * Checks that planning a drop in one go gives the same answer as asking the separate rules one
 * after another. A plan tells whether the drop is accepted, which positions clear, the score and
 * which held blocks fit afterwards. The reference result is computed on a copied board with the
 * drop written into its codes. Random boards compare the two, and small pictures cover the marking
 * of single cells and a drop that makes room.
 */
#include "core/DropPlan.h"

#include "GridPictures.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace core {
namespace {

using test::boardFromPicture;
using test::heldBlock;
using test::viewOf;

// Bare positions plus the cells marked one by one read the same as the codes read at once; a cell
// leaving a position frees it, and void positions never accept, whatever is marked on them.
TEST(FitSearchBoard, BarePositionsTakeCellsAndGiveThemBack) {
    // The first picture line is row 13 and the last is row 6, so the void corner is row 13, column
    // 0 and the coloured cell is row 7, column 6.
    const TableMatrix board = boardFromPicture(
        {"#.......", "........", "........", "........", "........", "........", "......3.", "........"});
    const BoardView view = viewOf(board);
    FitSearchBoard marked = FitSearchBoard::positionsOf(view);
    EXPECT_TRUE(marked.accepts(7, 6)); // the code is ignored until the cell is marked
    marked.occupy(7, 6);
    const FitSearchBoard read(view);
    for (int row = 0; row < kFrameRows; ++row)
        for (int col = 0; col < kFrameColumns; ++col)
            EXPECT_EQ(marked.accepts(row, col), read.accepts(row, col)) << row << "," << col;

    marked.release(7, 6);
    EXPECT_TRUE(marked.accepts(7, 6));
    for (const GridPoint p : {GridPoint{0, 13}, GridPoint{0, 5}, GridPoint{-1, 6}, GridPoint{8, 6}}) {
        // Releasing comes first since it is the call that could wrongly turn a missing position
        // into a free one.
        marked.release(p.y, p.x); // void, outside the board, outside the frame
        EXPECT_FALSE(marked.accepts(p.y, p.x)) << p.x << "," << p.y;
        marked.occupy(p.y, p.x);
    }
}

// The plan against the rules asked one by one on the board with the drop applied to its codes.
struct Expected {
    bool accepted = false;
    ClearedLines lines;
    std::vector<bool> fitsAfter;
};

// The board comes by value, so writing the drop into it leaves the caller's grid alone.
Expected askedOneByOne(TableMatrix board, const BlockView& block, GridPoint offset,
                       std::span<const BlockView> heldAfter) {
    Expected expected;
    expected.accepted = checkDropBlockAvailable(viewOf(board), block, offset.y, offset.x);
    // A refused drop returns with the other fields still empty, as a refused plan does.
    if (!expected.accepted) return expected;
    // The lines are found while the board lacks the block, because the rule adds the block's cells
    // itself.
    expected.lines = findClearedLines(viewOf(board), block, offset);
    for (int r = 0; r < block.matrix->getRowCount(); ++r)
        for (int c = 0; c < block.matrix->getColumnCount(); ++c)
            if (block.matrix->at(r, c) != 0) board.set(r + offset.y, c + offset.x, 4);
    // Code 1 is an empty position. Clearing has to follow the writing above, or the block's own
    // cells would reappear in the cleared lines.
    for (const GridPoint& p : expected.lines.positions)
        board.set(p.y, p.x, 1);
    for (const BlockView& held : heldAfter)
        expected.fitsAfter.push_back(checkBlockCanPlaceInBoard(viewOf(board), held, false));
    return expected;
}

TEST(DropPlan, DecidesWhatTheRulesDecideAskedOneByOneOnTheBoardAfterTheDrop) {
    std::mt19937 generator(11u);
    std::uniform_int_distribution<int> roll(0, 9);
    std::uniform_int_distribution<int> shape(kFirstBlockType, kLastBlockType);
    int accepted = 0;
    int cleared = 0;
    for (int round = 0; round < 300; ++round) {
        TableMatrix board = boardFromPicture(std::vector<std::string>(8, "........"));
        const int fill = 4 + round % 6; // from less than half to nearly full
        for (int row = kDefaultBoardFirstRow; row <= kDefaultBoardLastRow; ++row)
            for (int col = 0; col < kFrameColumns; ++col)
                if (roll(generator) < fill) board.set(row, col, 3);
        std::array<test::HeldBlock, 3> hand{heldBlock(static_cast<BlockDefaulType>(shape(generator))),
                                            heldBlock(static_cast<BlockDefaulType>(shape(generator))),
                                            heldBlock(static_cast<BlockDefaulType>(shape(generator)))};
        std::array<BlockView, 3> heldAfter{hand[0].view(), hand[1].view(), hand[2].view()};
        // The dropped block has left the hand; the flag makes the rules report it as not fitting,
        // however much room there is.
        heldAfter[0].isReadyToRelease = true;
        heldAfter[2].isReadyToRelease = round % 3 == 0;
        const BlockView dropped = hand[0].view();
        // Odd rounds drop anywhere, refusals included; even ones where the block clears most.
        GridPoint offset{roll(generator) % 8 - dropped.limits.left.x,
                         kDefaultBoardFirstRow + roll(generator) % 8 - dropped.limits.bot.y};
        // Starting at -1 accepts the first legal offset even when it clears nothing, and the
        // strict comparison keeps the earliest among equals. If no offset is legal, the random one
        // stays and the drop is refused.
        int mostLines = -1;
        for (int dy = -2; round % 2 == 0 && dy <= kFrameRows; ++dy)
            for (int dx = -2; dx <= kFrameColumns; ++dx)
                if (checkDropBlockAvailable(viewOf(board), dropped, dy, dx)) {
                    const int lines = findClearedLines(viewOf(board), dropped, {dx, dy}).lines();
                    if (lines > mostLines) {
                        mostLines = lines;
                        offset = {dx, dy};
                    }
                }

        // Prepared before the drop, since the plan works out the effects of the drop itself.
        const FitSearchBoard cells(viewOf(board));
        const DropPlan plan =
            planDrop(viewOf(board), cells, dropped, offset, countBlockCells(*hand[0].matrix), heldAfter);
        const Expected expected = askedOneByOne(board, dropped, offset, heldAfter);
        ASSERT_EQ(plan.accepted, expected.accepted) << "round " << round;
        if (!plan.accepted) {
            EXPECT_TRUE(plan.lines.positions.empty());
            EXPECT_TRUE(plan.fitsAfter.empty());
            continue;
        }
        ++accepted;
        cleared += plan.lines.lines() > 0;
        EXPECT_EQ(plan.lines.positions, expected.lines.positions) << "round " << round;
        EXPECT_EQ(plan.score, scoreDrop(expected.lines.rowsCleared, expected.lines.columnsCleared,
                                        countBlockCells(*hand[0].matrix)));
        EXPECT_EQ(plan.fitsAfter, expected.fitsAfter) << "round " << round;
    }
    EXPECT_GT(accepted, 60); // the rounds cover refusals, plain drops and clears
    EXPECT_LT(accepted, 300);
    EXPECT_GT(cleared, 15);
}

// A row completed by the drop frees the only place where the bar still held fits.
TEST(DropPlan, BlocksFitAgainWhereTheDropClearsALine) {
    const TableMatrix board = boardFromPicture(
        {"3333333.", "33333333", "33333333", "33333333", "33333333", "33333333", "33333333", "33333333"});
    const auto single = heldBlock(kBlockSingle);
    const auto bar = heldBlock(kBlockHorizontal5);
    std::array<BlockView, 2> heldAfter{single.view(), bar.view()};
    heldAfter[0].isReadyToRelease = true;
    // The single cell at column 7, row 13 completes both that row and that column: two lines at 10
    // plus one cell make 21. Row 13 is then empty, so the five-cell bar fits there.
    const DropPlan plan =
        planDrop(viewOf(board), FitSearchBoard(viewOf(board)), single.view(), {7, 13}, 1, heldAfter);
    ASSERT_TRUE(plan.accepted);
    EXPECT_EQ(plan.lines.rowsCleared, 1);
    EXPECT_EQ(plan.lines.columnsCleared, 1);
    EXPECT_EQ(plan.score.total(), 21);
    EXPECT_EQ(plan.fitsAfter, (std::vector<bool>{false, true}));

    // Column 6 of that row is already filled, so the drop is refused and the score keeps its
    // default.
    const DropPlan refused =
        planDrop(viewOf(board), FitSearchBoard(viewOf(board)), single.view(), {6, 13}, 1, heldAfter);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.score, DropScore{});
}

} // namespace
} // namespace core
