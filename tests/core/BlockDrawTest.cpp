/*
 * Checks how the next block is dealt: a drawn type passes a gate on the running score or is drawn
 * again, then a drawn colour completes the block. Scripted draws supply fixed numbers and record
 * the ranges asked for, so results and draw order can be compared exactly. A seeded generator
 * covers the long run over the whole catalogue, and a last test reads scores from stored text.
 */
#include "core/BlockDraw.h"
#include "core/BlockShapes.h"

#include "ScriptedDraw.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace core {
namespace {

using test::ScriptedDraw;

TEST(ScoreGate, ThresholdsOfTheGatedShapes) {
    struct Case {
        BlockDefaulType type;
        std::int64_t score;
        bool accepted;
    };
    // The limits are strict: a gate at 400 refuses 400 and accepts 401. kBlockHorizontal4 stays
    // refused even at 1000000, while an ungated shape passes at a negative score.
    const std::vector<Case> cases = {
        {kBlockVertical3, 400, false},      {kBlockVertical3, 401, true},
        {kBlockHorizontal2, 400, false},    {kBlockHorizontal2, 401, true},
        {kBlockSkewHorizontal, 600, false}, {kBlockSkewHorizontal, 601, true},
        {kBlockTeeDown, 700, false},        {kBlockTeeDown, 701, true},
        {kBlockCornerUpRight, 800, false},  {kBlockCornerUpRight, 801, true},
        {kBlockSkewVertical, 1000, false},  {kBlockSkewVertical, 1001, true},
        {kBlockHorizontal4, 0, false},      {kBlockHorizontal4, 1000000, false},
        {kBlockSquare3, 0, true},           {kBlockSingle, -5, true},
        {kBlockNone, 5000, false},          {static_cast<BlockDefaulType>(19), 5000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passesScoreGate(c.type, c.score), c.accepted) << c.type << " at " << c.score;
}

TEST(ShapeDraw, DrawsAgainWithoutRereadingTheScoreUntilATypePasses) {
    // At score 400 the types 11, 18, 8 and 4 are refused in turn and 6 is taken, hence five
    // recorded draws.
    ScriptedDraw draw{{11, 18, 8, 4, 6}};
    EXPECT_EQ(drawBlockType(400, draw), kBlockSingle);
    EXPECT_EQ(draw.ranges, (std::vector<std::pair<int, int>>(5, {2, 18})));

    ScriptedDraw late{{11, 18}};
    EXPECT_EQ(drawBlockType(1001, late), kBlockSkewVertical);
}

TEST(ShapeDraw, RandomBlockIsTheDrawnShapeInTheDrawnColourAtTheBottomLeft) {
    ScriptedDraw draw{{16, 3}};
    const auto block = drawRandomBlock(0, draw);
    ASSERT_NE(block, nullptr);
    // The type must be drawn before the colour: 16 selects the shape and 3 the colour.
    EXPECT_EQ(*block, *createTableMatrixForBlock(kBlockSquare3, kCellColor3, 0, 0, -1));
    EXPECT_EQ(draw.ranges, (std::vector<std::pair<int, int>>{{2, 18}, {1, 6}}));
}

// With a real generator the accepted set at each score is exactly the catalogue minus the gates.
TEST(ShapeDraw, ScoreDecidesWhichShapesAreDealt) {
    struct Case {
        std::int64_t score;
        std::set<int> never;
    };
    const std::vector<Case> cases = {
        {400, {4, 8, 10, 11, 14, 17, 18}},
        {401, {4, 11, 14, 17, 18}},
        {1000, {11, 18}},
        {1001, {11}},
    };
    std::mt19937 generator(12345u);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(generator);
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // So many draws over 17 types make it practically impossible for an accepted one to stay
        // unseen.
        for (int i = 0; i < 4000; ++i)
            seen.insert(drawBlockType(c.score, uniform));
        std::set<int> expected;
        for (int type = 2; type <= 18; ++type)
            if (!c.never.contains(type)) expected.insert(type);
        EXPECT_EQ(seen, expected) << "score " << c.score;
    }
    std::set<int> colours;
    for (int i = 0; i < 600; ++i)
        colours.insert(drawCellColor(uniform));
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(RunningScore, StoredTextThatIsNoNumberReadsZero) {
    struct Case {
        const char* text;
        std::int64_t score;
    };
    // Leading blanks are skipped and reading stops at the first non-digit, so 12abc gives 12.
    // Values beyond 64 bits are held at the nearest end of the range.
    for (const Case& c : std::vector<Case>{{"", 0},
                                           {"abc", 0},
                                           {"1234", 1234},
                                           {"  42", 42},
                                           {"-7", -7},
                                           {"12abc", 12},
                                           {"99999999999999999999", INT64_MAX},
                                           {"-99999999999999999999", INT64_MIN}})
        EXPECT_EQ(readRunningScore(c.text), c.score) << '"' << c.text << '"';
}

} // namespace
} // namespace core
