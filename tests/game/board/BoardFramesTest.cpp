// The board in play at the three screen shapes against the reference pictures of
// tests/reference/board/: a block held over the gap of a row with its landing preview and the row
// lit, the cleared cells in flight after the drop, and the greying of a game out of moves.
#include "tests/game/GameScreenFixture.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScreenShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BoardFramesTest : public gametest::GameScreenFixture,
                        public ::testing::WithParamInterface<qbp_test::ScreenShape> {
protected:
    void expectFrame(const std::string& name) {
        EXPECT_TRUE(qbp_test::frameMatchesReference(m_game, "board/" + name + "-" + GetParam().name));
    }
};

TEST_P(BoardFramesTest, ADragWithItsPreviewTheClearInFlightAndTheGreying) {
    m_game.options().screenPixels = GetParam().pixels;
    // The top row one cell short at its right end, and a few cells below.
    const auto board = boardtest::boardFromArt(
        {"1111111.", "11..1...", "1.......", "........", "........", "...11...", "..111...", "..1111.."});
    const auto single = core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor2, 0, 0, -1);
    const auto square = core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor4, 0, 0, -1);
    const auto bar = core::createTableMatrixForBlock(core::kBlockVertical2, core::kCellColor5, 0, 0, -1);
    m_game.storeSavedGame(*board, {single.get(), square.get(), bar.get()}, 340);
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    expectFrame("in-play");

    // The single cell held over the gap: the preview and the lit row show while the finger is down.
    // The block rises above the finger when picked up; the finger then moves it by as much as it goes.
    BlockCom* block = table()->getBlocks().at(0);
    const engine::Vec2 start = layer()->slotCentre(0);
    m_game.touchDown(start);
    m_game.advance(0.3);
    const float cell = table()->getCellSize().width;
    const engine::Vec2 finger = start + (engine::Vec2{7 * cell, 13 * cell} - block->getOwner()->getPosition());
    m_game.touchMove(finger);
    m_game.advance(0.3);
    expectFrame("drag-preview");
    m_game.touchUp(finger);
    m_game.advance(0.2);
    expectFrame("line-clear-in-flight");
    m_game.advance(2.0);
    expectFrame("after-the-clear");
}

TEST_P(BoardFramesTest, TheGreyingOfAGameOutOfMoves) {
    m_game.options().screenPixels = GetParam().pixels;
    // No video to offer: out of moves, the game greys at once.
    bootOneDropFromOutOfMoves(RewardVideoMode::NotLoaded);
    runOutOfMoves();
    m_game.advance(0.7);
    expectFrame("greying");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardFramesTest, QBP_SCREEN_SHAPES);

} // namespace
