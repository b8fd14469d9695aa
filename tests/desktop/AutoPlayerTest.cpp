#include "desktop/AutoPlayer.h"

#include "app/ButtonScaleChild.h"
#include "app/Util.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "desktop/TapButtonHandler.h"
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
    ASSERT_TRUE(harness.botPlays(1, 10.0));
    harness.advance(0.5);
    EXPECT_EQ(scene()->getHud()->getCurrentScore(), 11); // one line and one cell
    EXPECT_EQ(harness.audio().countPlays("sound/filled_row.mp3"), 1u);
}

// A screen handler added to the bot is asked before the board: while its button shows, the bot taps
// it and leaves the board alone; once it is gone the bot plays on, and it is tapped again each time
// it comes back, or when it stays.
TEST_F(AutoPlayerTest, AnAddedScreenIsGotThroughFirstWithOneTapEachTimeItShows) {
    int clicks = 0;
    ButtonScaleChild* button = Util::createButton("btn_pause_new", "", "", engine::Vec2{320, 700}, 1.0f,
                                                  [&](engine::Ref*) { ++clicks; });
    ASSERT_NE(button, nullptr);
    button->setName("btn_popup_test");
    scene()->addChild(button, 100);

    desktop::AutoPlayer bot;
    bot.addScreenHandler(std::make_unique<desktop::TapButtonHandler>("btn_popup_test"));
    auto play = [&](double seconds, const std::function<bool()>& until) {
        return harness.runBot(bot, until, seconds);
    };
    ASSERT_TRUE(play(2.0, [&] { return clicks == 1; }));
    EXPECT_FALSE(play(1.5, [&] { return clicks > 1 || bot.getMovesMade() > 0; }));
    ASSERT_TRUE(play(1.0, [&] { return clicks == 2; })); // still there: tapped again
    EXPECT_EQ(bot.getMovesMade(), 0);

    button->setVisible(false);
    ASSERT_TRUE(play(10.0, [&] { return bot.getMovesMade() == 1; }));
    EXPECT_EQ(clicks, 2);
    button->setVisible(true);
    ASSERT_TRUE(play(3.0, [&] { return clicks == 3; }));
}

} // namespace
