/*
 * Follows a drop from cleared lines to points and to the score point, a grid position drawn from
 * the cleared ones. Finding lines counts the block's cells as filled whether or not they are
 * already on the board. Points are ten a line plus one a cell, and the score point is drawn among
 * cleared positions under the block, or among all cleared ones if none lies there. evaluateDrop
 * joins these steps and skips the draw when no generator is passed.
 */
#include "core/DropScoring.h"

#include "GridPictures.h"
#include "ScriptedDraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

using test::boardFromPicture;
using test::heldBlock;
using test::ScriptedDraw;
using test::viewOf;

TEST(DropScore, TenALineAndOneACellWithoutMultiLineBonus) {
    struct Case {
        int rows, cols, cells, linePoints, total;
    };
    // The last case has six lines and nine cells: 6 * 10 + 9 = 69, with nothing extra for clearing
    // several at once.
    for (const Case& c :
         std::vector<Case>{{0, 0, 4, 0, 4}, {1, 0, 2, 10, 12}, {0, 1, 1, 10, 11}, {3, 3, 9, 60, 69}}) {
        const DropScore score = scoreDrop(c.rows, c.cols, c.cells);
        EXPECT_EQ(score.lines, c.rows + c.cols);
        EXPECT_EQ(score.linePoints(), c.linePoints);
        EXPECT_EQ(score.total(), c.total);
    }
}

TEST(ScorePoint, NoneWhenNothingClears) {
    const TableMatrix board = boardFromPicture(std::vector<std::string>(8, "........"));
    const auto square = heldBlock(kBlockSquare2);
    const ClearedLines lines = findClearedLines(viewOf(board), square.view(), {0, 6});
    ScriptedDraw draw;
    EXPECT_EQ(drawScorePoint(lines.positions, square.view(), {0, 6}, draw), std::nullopt);
    // An empty clear list must not use up a random number either.
    EXPECT_TRUE(draw.ranges.empty());
    EXPECT_EQ(scoreDrop(lines.rowsCleared, lines.columnsCleared, countBlockCells(*square.matrix)).total(), 4);
}

// The 3 × 3 square completing three rows and three columns: the nine positions under it each come
// twice, so the draw is over eighteen candidates in list order.
TEST(ScorePoint, DrawnAmongClearedPositionsUnderTheBlockWithRepeats) {
    const TableMatrix board = boardFromPicture(
        {"333.....", "333.....", "333.....", "333.....", "333.....", "...33333", "...33333", "...33333"});
    const auto square = heldBlock(kBlockSquare3);
    // The square stands on columns 0 to 2 and rows 6 to 8, exactly the gap left by the picture, so
    // three rows and three columns become full.
    const ClearedLines lines = findClearedLines(viewOf(board), square.view(), {0, 6});
    EXPECT_EQ(scoreDrop(lines.rowsCleared, lines.columnsCleared, 9).total(), 69);

    const std::vector<GridPoint> candidates = scorePointCandidates(lines.positions, square.view(), {0, 6});
    ASSERT_EQ(candidates.size(), 18u);
    // From the first block cell: column 0 gives (0,6) (0,7) (0,8), then row 6 gives (0,6) (1,6) (2,6).
    EXPECT_EQ(std::vector<GridPoint>(candidates.begin(), candidates.begin() + 6),
              (std::vector<GridPoint>{{0, 6}, {0, 7}, {0, 8}, {0, 6}, {1, 6}, {2, 6}}));

    // Index 4 of the list above is (1,6); the range is inclusive, so 18 candidates give 0 to 17.
    ScriptedDraw draw{{4}};
    EXPECT_EQ(drawScorePoint(lines.positions, square.view(), {0, 6}, draw), (GridPoint{1, 6}));
    EXPECT_EQ(draw.ranges, (std::vector<std::pair<int, int>>{{0, 17}}));
}

TEST(ScorePoint, FallsBackToTheWholeClearListWhenNoClearedPositionLiesUnderTheBlock) {
    // The block covers just (0,6), which this list lacks, so index 2 picks from the whole list.
    const std::vector<GridPoint> clearList = {{4, 6}, {5, 6}, {6, 6}};
    const auto single = heldBlock(kBlockSingle);
    ScriptedDraw draw{{2}};
    EXPECT_EQ(drawScorePoint(clearList, single.view(), {0, 6}, draw), (GridPoint{6, 6}));
    EXPECT_EQ(draw.ranges, (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST(EvaluateDrop, ScoresAfterTheCellsStandOnTheBoardAndDrawsOnlyWhenAsked) {
    // Row 6 complete once the pair stands on columns 6 and 7 (board codes of colour 1).
    const TableMatrix board = boardFromPicture(
        {"........", "........", "........", "........", "........", "........", "........", "33333311"});
    const auto pair = heldBlock(kBlockHorizontal2);
    // Without a generator the eight cleared positions of row 6 are still listed, but no score
    // point is drawn.
    const DropOutcome silent = evaluateDrop(viewOf(board), pair.view(), {6, 6}, 2);
    EXPECT_EQ(silent.score, (DropScore{1, 2}));
    EXPECT_EQ(silent.score.total(), 12);
    EXPECT_EQ(silent.lines.positions.size(), 8u);
    EXPECT_EQ(silent.scorePoint, std::nullopt);

    ScriptedDraw draw{{1}};
    const DropOutcome shown = evaluateDrop(viewOf(board), pair.view(), {6, 6}, 2, draw);
    EXPECT_EQ(shown.scorePoint, (GridPoint{7, 6})); // the second of the two cleared positions under the pair
    EXPECT_EQ(draw.ranges, (std::vector<std::pair<int, int>>{{0, 1}}));
}

} // namespace
} // namespace core
