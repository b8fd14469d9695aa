// The classic game inside the whole program, booted by the game harness: blocks dragged by the
// player's touch path, the score on the HUD, and the running game kept across a restart.
#include "board/LayerGameplay.h"
#include "core/TableMatrix.h"
#include "engine/base/Node.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

std::string text(const core::TableMatrix& matrix) {
    return core::TableMatrix::convertMatrixToString(matrix.getRows());
}

class BoardHarnessTest : public ::testing::Test {
protected:
    LayerGameplay* layer() const {
        auto* scene = m_game.scene<SceneGameplay>();
        return scene ? scene->getGameLayer() : nullptr;
    }
    TableCom* table() const { return layer()->getTable(); }
    LayerGameplayUI* hud() const { return m_game.scene<SceneGameplay>()->getHud(); }

    // The first offset, from the bottom left, at which the block of `slot` may be dropped.
    std::optional<core::GridPoint> firstPlace(int slot) const {
        BlockCom* block = table()->getBlocks().at(static_cast<std::size_t>(slot));
        for (int dy = 0; dy < core::kFrameRows; ++dy)
            for (int dx = -core::kFrameColumns; dx < core::kFrameColumns; ++dx)
                if (table()->checkDropBlockAvailable(block, dy, dx)) return core::GridPoint{dx, dy};
        return std::nullopt;
    }

    // Drags the block of `slot` with one finger so that it lets go at offset `to`.
    void dragTo(int slot, core::GridPoint to) {
        BlockCom* block = table()->getBlocks().at(static_cast<std::size_t>(slot));
        const engine::Vec2 start = layer()->slotCentre(slot);
        m_game.touchDown(start);
        m_game.advance(0.1);
        const float cell = table()->getCellSize().width;
        const engine::Vec2 finger =
            start + (engine::Vec2{to.x * cell, to.y * cell} - block->getOwner()->getPosition());
        m_game.touchMove(finger);
        m_game.step();
        m_game.touchUp(finger);
        m_game.step();
    }

    qbp_test::GameHarness m_game;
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

} // namespace
