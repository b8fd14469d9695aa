#include "desktop/AutoPlayer.h"

#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// A saved game whose bottom row is full but for its last position, and one single-cell block.
class AutoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto board = core::createBoardMatrixForDefaultBoard();
        for (int col = 0; col < 7; ++col)
            board->set(core::kDefaultBoardFirstRow, col, 2);
        auto single = core::createTableMatrixForBlock(static_cast<core::BlockDefaulType>(6),
                                                      static_cast<core::CellColorType>(4), 0, 0);
        harness.storeSavedGame(*board, {nullptr, single.get(), nullptr});
        ASSERT_TRUE(harness.boot());
        harness.advance(1.5);
    }
    SceneGameplay* scene() { return harness.scene<SceneGameplay>(); }

    qbp_test::GameHarness harness;
};

TEST_F(AutoPlayerTest, PrefersThePlaceThatClearsALine) {
    const auto move = desktop::AutoPlayer::chooseMove(*scene()->getGameLayer()->getTable());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->slot, 1);
    EXPECT_EQ(move->lines, 1);
    EXPECT_EQ(move->rowOffset, core::kDefaultBoardFirstRow);
    EXPECT_EQ(move->colOffset, 7);
}

TEST_F(AutoPlayerTest, DragsTheBlockThereThroughTheTouchInput) {
    desktop::AutoPlayer bot;
    ASSERT_TRUE(harness.advanceUntil(
        [&] {
            bot.update(static_cast<float>(harness.driver().getTimeStep()));
            return bot.getMovesMade() == 1;
        },
        10.0));
    harness.advance(0.5);
    EXPECT_EQ(scene()->getHud()->getCurrentScore(), 11); // one line and one cell
    EXPECT_EQ(harness.audio().countPlays("sound/filled_row.mp3"), 1u);
}

} // namespace
