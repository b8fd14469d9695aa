// The classic game inside the whole program, booted by the game harness: blocks dragged by the
// player's touch path, the score on the HUD, and the running game kept across a restart.
#include "BoardFixture.h"
#include "tests/game/GameScreenFixture.h"

#include "app/ButtonScaleChild.h"
#include "board/LayerGameplay.h"
#include "core/TableMatrix.h"
#include "engine/base/Node.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupWatchVideo.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using boardtest::text;

class BoardHarnessTest : public gametest::GameScreenFixture {
protected:
    // The first offset, from the bottom left, at which the block of `slot` may be dropped.
    std::optional<core::GridPoint> firstPlace(int slot) const {
        BlockCom* block = table()->getBlocks().at(static_cast<std::size_t>(slot));
        for (int dy = 0; dy < core::kFrameRows; ++dy)
            for (int dx = -core::kFrameColumns; dx < core::kFrameColumns; ++dx)
                if (table()->checkDropBlockAvailable(block, dy, dx)) return core::GridPoint{dx, dy};
        return std::nullopt;
    }
};

TEST_F(BoardHarnessTest, TwoPlacedBlocksTheThirdInItsSlotAndTheScoreComeBackAfterARestart) {
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    ASSERT_NE(layer(), nullptr);
    for (int slot = 0; slot < 2; ++slot) {
        const auto place = firstPlace(slot);
        ASSERT_TRUE(place.has_value()) << slot;
        dragTo(slot, *place);
        ASSERT_TRUE(table()->getBlocks()[static_cast<std::size_t>(slot)]->getIsReadyToRelease()) << slot;
    }
    const long score = hud()->getCurrentScore();
    EXPECT_GT(score, 0);
    const std::string board = text(*table()->getBoard()->getMatrix());
    const std::string third = text(*table()->getBlocks()[2]->getMatrix());

    ASSERT_TRUE(m_game.reboot());
    m_game.advance(1.5);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(text(*table()->getBoard()->getMatrix()), board);
    EXPECT_FALSE(table()->getBoard()->isVoidBoard());
    EXPECT_TRUE(table()->getBlocks()[0]->getIsReadyToRelease());
    EXPECT_TRUE(table()->getBlocks()[1]->getIsReadyToRelease());
    BlockCom* kept = table()->getBlocks()[2];
    EXPECT_FALSE(kept->getIsReadyToRelease());
    EXPECT_EQ(kept->getId(), 2);
    EXPECT_EQ(text(*kept->getMatrix()), third);
    EXPECT_EQ(kept->getStartPosOwner() + kept->getRenderer()->getPosition(), layer()->slotCentre(2));
    EXPECT_EQ(hud()->getCurrentScore(), score);
}

TEST_F(BoardHarnessTest, AFinishedSaveStartsANewGameAtZero) {
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    dragTo(0, *firstPlace(0));
    ASSERT_GT(hud()->getCurrentScore(), 0);
    storage::UserDefaultEnc::getInstance()->setBoolForKey("key_finish_classic_game", true);

    ASSERT_TRUE(m_game.reboot());
    m_game.advance(1.5);
    EXPECT_TRUE(table()->getBoard()->isVoidBoard());
    EXPECT_EQ(hud()->getCurrentScore(), 0);
    EXPECT_EQ(m_game.setting("key_current_score"), "0");
    EXPECT_EQ(m_game.setting("key_finish_classic_game"), "0");
    for (BlockCom* block : table()->getBlocks())
        EXPECT_FALSE(block->getIsReadyToRelease());
}

TEST_F(BoardHarnessTest, OutOfMovesWithoutAVideoGreysTheBoardThenTheGameEndsWithTheBoardSlidOut) {
    bootOneDropFromOutOfMoves(RewardVideoMode::NotLoaded);
    runOutOfMoves();
    EXPECT_EQ(hud()->getCurrentScore(), 121);
    EXPECT_TRUE(layer()->isGraying());
    EXPECT_FALSE(m_game.scene<SceneGameplay>()->getPopupWatchVideo()->isVisible()) << "no video: no offer";
    EXPECT_EQ(m_game.host().callCount("showRewardVideoAds"), 1);
    EXPECT_EQ(m_game.setting("key_finish_classic_game"), "1");

    m_game.advance(1.4);
    EXPECT_FALSE(m_game.scene<SceneGameplay>()->isGameOver());
    m_game.advance(0.2);
    EXPECT_TRUE(m_game.scene<SceneGameplay>()->isGameOver());
    m_game.advance(0.5);
    engine::Node* boardNode = table()->getBoard()->getOwner();
    EXPECT_FLOAT_EQ(boardNode->getScale(), 0.4f);
    EXPECT_EQ(boardNode->getOpacity(), 0);
    EXPECT_EQ(table()->getHolderNode()->getPosition(), (engine::Vec2{0, -400}));
    EXPECT_EQ(m_game.setting("hs"), "121");
}

TEST_F(BoardHarnessTest, TheGameReplayedFromTheSummaryComesBackAfterARestart) {
    bootOneDropFromOutOfMoves(RewardVideoMode::NotLoaded);
    runOutOfMoves();
    ASSERT_EQ(m_game.setting("key_finish_classic_game"), "1");
    // Greying, slide-out, the summary; its replay button starts the next game in a new scene.
    m_game.advance(1.5 + 0.5 + 0.5);
    PopupOutOfMove* summary = m_game.scene<SceneGameplay>()->getPopupOutOfMove();
    ASSERT_TRUE(summary->isVisible());
    m_game.tapNode(summary->getReplayButton());
    ASSERT_TRUE(m_game.advanceUntil(
        [&] {
            return m_game.scene<SceneGameplay>() != nullptr &&
                   m_game.scene<SceneGameplay>()->getPopupOutOfMove() != summary;
        },
        3.0));
    m_game.advance(1.5);
    ASSERT_FALSE(m_game.scene<SceneGameplay>()->isGameOver());
    ASSERT_TRUE(table()->getBoard()->isVoidBoard());
    EXPECT_EQ(m_game.setting("key_finish_classic_game"), "0");

    const auto place = firstPlace(0);
    ASSERT_TRUE(place.has_value());
    dragTo(0, *place);
    ASSERT_TRUE(table()->getBlocks()[0]->getIsReadyToRelease());
    const long score = hud()->getCurrentScore();
    ASSERT_GT(score, 0);
    const std::string board = text(*table()->getBoard()->getMatrix());
    const std::string second = text(*table()->getBlocks()[1]->getMatrix());

    ASSERT_TRUE(m_game.reboot());
    m_game.advance(1.5);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(text(*table()->getBoard()->getMatrix()), board);
    EXPECT_EQ(hud()->getCurrentScore(), score);
    EXPECT_TRUE(table()->getBlocks()[0]->getIsReadyToRelease());
    EXPECT_EQ(text(*table()->getBlocks()[1]->getMatrix()), second);
}

TEST_F(BoardHarnessTest, APickedUpBlockFollowsTheFingerFromTheFirstFrame) {
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    ASSERT_NE(layer(), nullptr);
    const float cell = table()->getCellSize().height;
    BlockCom* block = table()->getBlocks()[0];
    engine::Node* node = block->getOwner();
    const engine::Vec2 renderer = block->getRenderer()->getPosition();
    const engine::Vec2 start = layer()->slotCentre(0);

    // Pressed on the slot's centre, moved on the next frame while the lift is still running.
    m_game.touchDown(start);
    m_game.step();
    const engine::Vec2 finger = start + engine::Vec2{90, 150};
    m_game.touchMove(finger);
    EXPECT_NEAR(node->getPositionX() + renderer.x, finger.x, 1e-3f);
    EXPECT_GT(node->getPositionY() + renderer.y, finger.y);
    m_game.step();
    EXPECT_NEAR(node->getPositionX() + renderer.x, finger.x, 1e-3f);
    // Once lifted, the middle of the shape is three cells above the finger.
    m_game.advance(0.1);
    EXPECT_NEAR(node->getPositionX() + renderer.x, finger.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY() + renderer.y, finger.y + 3 * cell, 1e-3f);
    // The landing preview, drawn on the move made during the lift, already matches the lifted
    // block: moving away and back (which redraws it from the block's position) leaves it in place.
    engine::Node* shadow = block->getShadow();
    ASSERT_NE(shadow, nullptr);
    ASSERT_TRUE(shadow->isVisible());
    const engine::Vec2 preview = shadow->getPosition();
    m_game.touchMove(finger + engine::Vec2{1, 0});
    m_game.touchMove(finger);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_NEAR(shadow->getPositionX(), preview.x, 1e-3f);
    EXPECT_NEAR(shadow->getPositionY(), preview.y, 1e-3f);
    m_game.touchUp(finger);
    m_game.advance(0.3);

    // A flick: pressed, moved and let go within two frames still lands where the finger aimed.
    const auto place = firstPlace(1);
    ASSERT_TRUE(place.has_value());
    BlockCom* flicked = table()->getBlocks()[1];
    const engine::Vec2 from = layer()->slotCentre(1);
    const engine::Vec2 lifted = from - flicked->getRenderer()->getPosition() + engine::Vec2{0, 3 * cell};
    const engine::Vec2 to =
        from + (engine::Vec2{place->x * table()->getCellSize().width, place->y * cell} - lifted);
    m_game.touchDown(from);
    m_game.step();
    m_game.touchMove(to);
    m_game.touchUp(to);
    m_game.step();
    EXPECT_TRUE(flicked->getIsReadyToRelease());
    EXPECT_GT(hud()->getCurrentScore(), 0);
}

// A board test stands in flat pictures for the board's (the sheets are not loaded there). The frame
// cache lives as long as the process and a sheet loaded later keeps the names it finds taken, so a
// game screen that followed a board test in one process drew its board with the stand-ins.
TEST(BoardTestIsolation, AGameScreenAfterABoardTestDrawsThePicturesOfTheSheets) {
    struct BoardTest : boardtest::BoardFixture {
        void TestBody() override {}
        void run() {
            SetUp();
            boot(false);
            TearDown();
        }
    };
    BoardTest().run();

    qbp_test::GameHarness game;
    ASSERT_TRUE(game.boot());
    game.advance(1.5);
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* name : {"block_0", "block_5", "board_game", "block_holder"}) {
        const engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GT(frame->getRectInPixels().width, 1) << name << " is still the stand-in";
    }
    // The empty square's tile is a picture file of its own, not a frame.
    EXPECT_FALSE(frames->hasSpriteFrame("block_board_2.png"));
}

} // namespace
