// Mouse and keyboard play in the whole program, booted by the game harness: a mouse drags a block
// by the cell it grabbed and a click never places, a finger keeps its lift, and the keys pick,
// move, place and put back a block through the same drag; Shift+Tab walks the round backwards, and
// a gamepad's keys (next and previous item, the menu key) pick round the held blocks alone.
#include "BoardFixture.h"

#include "app/ButtonScaleChild.h"
#include "board/CellCom.h"
#include "board/DraggableCom.h"
#include "board/KeyboardPlayCom.h"
#include "board/LayerGameplay.h"
#include "core/TableMatrix.h"
#include "desktop/FrameCapture.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/KeyboardFocusCom.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using boardtest::blockText;
using boardtest::text;
using engine::InputKind;
using engine::KeyCode;

class DesktopInputTest : public ::testing::Test {
protected:
    LayerGameplay* layer() const { return m_game.scene<SceneGameplay>()->getGameLayer(); }
    TableCom* table() const { return layer()->getTable(); }
    BlockCom* block(int slot) const { return table()->getBlocks().at(static_cast<std::size_t>(slot)); }
    long score() const { return m_game.scene<SceneGameplay>()->getHud()->getCurrentScore(); }
    std::string board() const { return text(*table()->getBoard()->getMatrix()); }
    bool occupied(int row, int col) const { return table()->getBoard()->existCellAt(row, col); }

    // Boots once to store a running game (score 120), then restarts into it.
    void bootInto(const std::vector<std::string>& art) {
        ASSERT_TRUE(m_game.boot());
        auto& store = *storage::UserDefaultEnc::getInstance();
        store.setStringForKey("key_board_game", text(*boardtest::boardFromArt(art)));
        const std::string blocks[] = {blockText(core::kBlockSingle), blockText(core::kBlockHorizontal4),
                                      blockText(core::kBlockVertical2)};
        for (std::size_t slot = 0; slot < 3; ++slot)
            store.setStringForKey("key_board_block_" + std::to_string(slot), blocks[slot]);
        store.setStringForKey("key_current_score", "120");
        store.setBoolForKey("key_finish_classic_game", false);
        ASSERT_TRUE(m_game.reboot());
        m_game.advance(1.5);
        ASSERT_NE(layer(), nullptr);
    }

    // Where a board position's centre shows on screen.
    engine::Vec2 onScreen(int row, int col) const {
        return layer()->convertToWorldSpace(
            table()->calculateNodePosition(static_cast<float>(row), static_cast<float>(col)));
    }
    // The on-screen centres of a block's cells, as drawn now.
    std::vector<engine::Vec2> cellsOnScreen(int slot) const {
        engine::Node* node = block(slot)->getOwner();
        engine::Node* renderer = block(slot)->getRenderer();
        std::vector<engine::Vec2> cells;
        for (engine::Node* cell : renderer->getChildren())
            cells.push_back(node->getParent()->convertToWorldSpace(
                node->getPosition() + renderer->getPosition() + cell->getPosition() * renderer->getScale()));
        return cells;
    }
    // Whether the block of `slot` shows as a ghost that does not fit: grey, a little see-through.
    bool shownBlocked(int slot) const {
        for (const auto& [at, cell] : block(slot)->getCellMap())
            if (!cell->getSprite()->isGrayscale()) return false;
        return block(slot)->getRenderer()->getOpacity() < 255;
    }
    // Whether it shows in its own colours at full strength.
    bool shownPlain(int slot) const {
        for (const auto& [at, cell] : block(slot)->getCellMap())
            if (cell->getSprite()->isGrayscale()) return false;
        return block(slot)->getRenderer()->getOpacity() == 255;
    }
    core::GridPoint heldOffset(int slot) const {
        engine::Node* node = block(slot)->getOwner();
        return table()->snapOffset(table()->liftedPosition(node));
    }
    int soundCount(const std::string& path) {
        return static_cast<int>(std::count_if(m_game.audio().getPlays().begin(),
                                              m_game.audio().getPlays().end(),
                                              [&](const auto& play) { return play.path == path; }));
    }

    const std::vector<std::string> kEmpty = {"........", "........", "........", "........",
                                             "........", "........", "........", "........"};
    qbp_test::GameHarness m_game;
};

TEST_F(DesktopInputTest, APressAndReleaseOnAHeldBlockPlacesWithAFingerButAMouseClickReturnsIt) {
    struct Case {
        InputKind pointer;
        engine::Vec2 wobble; // how far the pointer moves while pressed
        bool places;
    };
    const Case cases[] = {
        {InputKind::Finger, {0, 0}, true}, // the finger's lift drops the block just above the holder
        {InputKind::Mouse, {0, 0}, false},
        {InputKind::Mouse, {3, -2}, false}, // within the click slop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pointer));
        bootInto(kEmpty);
        m_game.usePointer(c.pointer);
        const std::string before = board();
        const engine::Vec2 press = layer()->slotCentre(0);
        m_game.touchDown(press);
        m_game.step();
        m_game.touchMove(press + c.wobble);
        m_game.step();
        m_game.touchUp(press + c.wobble);
        m_game.advance(0.5);
        EXPECT_EQ(block(0)->getIsReadyToRelease(), c.places);
        EXPECT_EQ(board() != before, c.places);
        EXPECT_EQ(score() > 120, c.places);
        if (!c.places) {
            EXPECT_EQ(block(0)->getOwner()->getPosition(), block(0)->getStartPosOwner());
            EXPECT_FLOAT_EQ(block(0)->getRenderer()->getScale(), TableCom::kHolderScale);
            EXPECT_EQ(table()->getDraggedNode(), nullptr);
        }
        m_game.shutdown();
    }
}

TEST_F(DesktopInputTest, AMouseDragLandsTheGrabbedCellUnderTheCursor) {
    bootInto(kEmpty);
    m_game.usePointer(InputKind::Mouse);
    // The bar of four, grabbed by its rightmost cell.
    std::vector<engine::Vec2> cells = cellsOnScreen(1);
    ASSERT_EQ(cells.size(), 4u);
    const engine::Vec2 grab =
        *std::max_element(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.x < b.x; });
    m_game.touchDown(grab + engine::Vec2{4, 5});
    m_game.step();
    // At once at full size, the grabbed cell centred under the cursor.
    EXPECT_FLOAT_EQ(block(1)->getRenderer()->getScale(), 1.0f);
    cells = cellsOnScreen(1);
    const engine::Vec2 rightmost =
        *std::max_element(cells.begin(), cells.end(), [](auto& a, auto& b) { return a.x < b.x; });
    EXPECT_NEAR(rightmost.x, grab.x + 4, 1e-3f);
    EXPECT_NEAR(rightmost.y, grab.y + 5, 1e-3f);

    // Let go off the middle of board position (row 9, column 6): the bar ends there.
    const engine::Vec2 target = onScreen(9, 6) + engine::Vec2{25, -30};
    for (int i = 1; i <= 10; ++i) {
        m_game.touchMove(grab + (target - grab) * (static_cast<float>(i) / 10.0f));
        m_game.step();
    }
    // The landing preview is where the cursor points.
    ASSERT_TRUE(block(1)->getShadow()->isVisible());
    m_game.touchUp(target);
    m_game.step();
    ASSERT_TRUE(block(1)->getIsReadyToRelease());
    for (int col = 3; col <= 6; ++col)
        EXPECT_TRUE(occupied(9, col)) << col;
    EXPECT_FALSE(occupied(9, 7));
    EXPECT_FALSE(occupied(9, 2));
    EXPECT_EQ(score(), 124);
}

TEST_F(DesktopInputTest, TheKeyboardPicksMovesAndPlacesABlockAndClearsItsLine) {
    // Row 9 full but for columns 3 to 6.
    bootInto(
        {"........", "........", "........", "........", "111....1", "........", "........", "........"});
    m_game.pressKey(KeyCode::Digit2);
    ASSERT_EQ(table()->getDraggedNode(), block(1)->getOwner());
    m_game.advance(0.2);
    EXPECT_FLOAT_EQ(block(1)->getRenderer()->getScale(), 1.0f);
    const core::LimitCoordinates limits = block(1)->getLimits();
    core::GridPoint at = heldOffset(1);
    // The ghost starts centred on the board (the lower row of the two middle ones), over row 9's
    // cells, where it does not fit: it shows so, and Enter leaves it held.
    EXPECT_EQ(limits.left.x + at.x, 2);
    EXPECT_EQ(limits.bot.y + at.y, 9);
    EXPECT_TRUE(shownBlocked(1));
    m_game.pressKey(KeyCode::Return);
    EXPECT_EQ(table()->getDraggedNode(), block(1)->getOwner());
    EXPECT_FALSE(block(1)->getIsReadyToRelease());

    // Left to the board's edge and no further: the presses past it change nothing.
    for (int i = 0; i < 4; ++i)
        m_game.pressKey(KeyCode::LeftArrow);
    EXPECT_EQ(limits.left.x + heldOffset(1).x, 0);
    // Up and down again: over empty positions it shows at full strength.
    m_game.pressKey(KeyCode::UpArrow);
    EXPECT_TRUE(shownPlain(1));
    m_game.pressKey(KeyCode::DownArrow);
    EXPECT_TRUE(shownBlocked(1));

    // Three to the right it fits, shows full and previews the row it completes.
    for (int i = 0; i < 3; ++i)
        m_game.pressKey(KeyCode::RightArrow);
    EXPECT_TRUE(shownPlain(1));
    EXPECT_TRUE(block(1)->getShadow()->isVisible());
    at = heldOffset(1);
    EXPECT_EQ(limits.left.x + at.x, 3);
    EXPECT_EQ(limits.bot.y + at.y, 9);
    m_game.pressKey(KeyCode::Space);
    EXPECT_TRUE(block(1)->getIsReadyToRelease());
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_EQ(score(), 120 + 10 + 4);
    m_game.advance(1.0);
    for (int col = 0; col < 8; ++col)
        EXPECT_FALSE(occupied(9, col)) << col;
}

TEST_F(DesktopInputTest, TabCyclesTheHeldBlocksAndEscapePutsBackBeforeItIsTheBackKey) {
    bootInto(kEmpty);
    m_game.pressKey(KeyCode::Tab);
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
    m_game.pressKey(KeyCode::Tab);
    EXPECT_EQ(table()->getDraggedNode(), block(1)->getOwner());
    m_game.advance(0.3); // the one put back has flown home
    EXPECT_EQ(block(0)->getOwner()->getPosition(), block(0)->getStartPosOwner());
    EXPECT_FLOAT_EQ(block(0)->getRenderer()->getScale(), TableCom::kHolderScale);
    m_game.pressKey(KeyCode::Digit3);
    EXPECT_EQ(table()->getDraggedNode(), block(2)->getOwner());

    const int clicks = soundCount("sound/buttonclick.mp3");
    m_game.pressBack();
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_EQ(soundCount("sound/buttonclick.mp3"), clicks); // the scene did not hear it
    m_game.advance(0.3);
    EXPECT_EQ(block(2)->getOwner()->getPosition(), block(2)->getStartPosOwner());
    m_game.pressBack();
    EXPECT_EQ(soundCount("sound/buttonclick.mp3"), clicks + 1);
    EXPECT_EQ(board(), text(*boardtest::boardFromArt(kEmpty)));
    EXPECT_EQ(score(), 120);
}

TEST_F(DesktopInputTest, TabGoesFromTheHeldBlocksToThePauseButtonAndEnterPressesIt) {
    bootInto(kEmpty);
    auto* focus = m_game.scene<SceneGameplay>()->getComponent<engine::KeyboardFocusCom>(
        engine::KeyboardFocusCom::kComponentName);
    ASSERT_NE(focus, nullptr);
    engine::Button* pause = m_game.scene<SceneGameplay>()->getHud()->getPauseButton();
    for (int slot = 0; slot < 3; ++slot) {
        m_game.pressKey(KeyCode::Tab);
        EXPECT_EQ(table()->getDraggedNode(), block(slot)->getOwner()) << slot;
    }
    m_game.pressKey(KeyCode::Tab);
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_EQ(focus->getFocused(), pause);

    const int clicks = soundCount("sound/buttonclick.mp3");
    m_game.pressKey(KeyCode::Return);
    EXPECT_EQ(soundCount("sound/buttonclick.mp3"), clicks + 1);
    m_game.advance(0.5);
    // The pause menu it opened closes again with the back key.
    ASSERT_TRUE(m_game.scene<SceneGameplay>()->getPopupPause()->isVisible());
    m_game.pressKey(KeyCode::Escape);
    m_game.advance(0.6);

    // On round to the first block; a digit takes the focus from the button too.
    for (int slot = 0; slot < 3; ++slot) {
        m_game.pressKey(KeyCode::Tab);
        EXPECT_EQ(table()->getDraggedNode(), block(slot)->getOwner()) << slot;
        EXPECT_EQ(focus->getFocused(), nullptr);
    }
    m_game.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus->getFocused(), pause);
    m_game.advance(0.3); // the blocks put back have flown home
    m_game.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus->getFocused(), nullptr);
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
    m_game.pressKey(KeyCode::Escape);
    m_game.advance(0.3);
    EXPECT_EQ(board(), text(*boardtest::boardFromArt(kEmpty)));
    EXPECT_EQ(score(), 120);
}

TEST_F(DesktopInputTest, ShiftTabWalksTheRoundOfBlocksAndButtonsBackwards) {
    bootInto(kEmpty);
    auto* focus = m_game.scene<SceneGameplay>()->getComponent<engine::KeyboardFocusCom>(
        engine::KeyboardFocusCom::kComponentName);
    engine::Button* pause = m_game.scene<SceneGameplay>()->getHud()->getPauseButton();
    const engine::KeyModifiers shift{.shift = true};
    // From nothing, back starts at the buttons' end, then the blocks from the last to the first.
    m_game.pressKey(KeyCode::Tab, shift);
    EXPECT_EQ(focus->getFocused(), pause);
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    for (int slot = 2; slot >= 0; --slot) {
        m_game.pressKey(KeyCode::Tab, shift);
        EXPECT_EQ(table()->getDraggedNode(), block(slot)->getOwner()) << slot;
        EXPECT_EQ(focus->getFocused(), nullptr);
    }
    m_game.pressKey(KeyCode::Tab, shift);
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_EQ(focus->getFocused(), pause);
    m_game.advance(0.3); // the blocks put back have flown home
    m_game.pressKey(KeyCode::Tab, shift);
    EXPECT_EQ(table()->getDraggedNode(), block(2)->getOwner());
    // Tab, unshifted, still goes on.
    m_game.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus->getFocused(), pause);
    m_game.advance(0.3);
    EXPECT_EQ(board(), text(*boardtest::boardFromArt(kEmpty)));
}

TEST_F(DesktopInputTest, AGamepadsKeysPickRoundTheBlocksAloneAndStartOpensThePauseMenu) {
    bootInto(kEmpty);
    // A d-pad press with nothing held picks up the first block; A (Return) alike.
    m_game.pressKey(KeyCode::DownArrow);
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
    m_game.pressKey(KeyCode::Back);
    m_game.advance(0.3);
    m_game.pressKey(KeyCode::Return);
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
    // Next and previous go round the three blocks, never to the pause button.
    const std::pair<KeyCode, int> steps[] = {{KeyCode::NextItem, 1},     {KeyCode::NextItem, 2},
                                             {KeyCode::NextItem, 0},     {KeyCode::PreviousItem, 2},
                                             {KeyCode::PreviousItem, 1}, {KeyCode::PreviousItem, 0}};
    for (const auto& [key, slot] : steps) {
        m_game.pressKey(key);
        m_game.advance(0.3); // the block put back flies home
        EXPECT_EQ(table()->getDraggedNode(), block(slot)->getOwner()) << slot;
    }
    // Start with a block in hand: the block goes home and the pause menu opens; Start again closes it.
    m_game.pressKey(KeyCode::Menu);
    m_game.advance(0.6);
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    ASSERT_TRUE(m_game.scene<SceneGameplay>()->getPopupPause()->isVisible());
    m_game.pressKey(KeyCode::Menu);
    m_game.advance(0.6);
    EXPECT_FALSE(m_game.scene<SceneGameplay>()->getPopupPause()->isVisible());
    EXPECT_EQ(board(), text(*boardtest::boardFromArt(kEmpty)));
    EXPECT_EQ(score(), 120);
}

TEST_F(DesktopInputTest, TheKeyboardLeavesAPointersDragAlone) {
    bootInto(kEmpty);
    m_game.usePointer(InputKind::Mouse);
    m_game.touchDown(layer()->slotCentre(0));
    m_game.step();
    for (KeyCode key : {KeyCode::Digit2, KeyCode::Tab, KeyCode::LeftArrow, KeyCode::Return})
        m_game.pressKey(key);
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
    EXPECT_FALSE(block(0)->getIsReadyToRelease());
    m_game.touchUp(layer()->slotCentre(0));
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_FALSE(block(0)->getIsReadyToRelease());
}

// A ghost that does not fit shows its whole shape over placed cells as over empty squares (a
// see-through copy of a placed cell's picture on that very spot looked like the cell alone), and
// is drawn above them; a mouse drag keeps the block's own look over the same cells.
TEST_F(DesktopInputTest, AGhostThatDoesNotFitShowsWholeOverPlacedCellsWhileAMouseDragKeepsItsLook) {
    // The four-bar's ghost starts at columns 2 to 5 of row 9: two over placed cells, two over empty.
    bootInto(
        {"........", "........", "........", "........", "..11....", "........", "........", "........"});
    desktop::FrameCapture frame(static_cast<int>(m_game.options().screenPixels.width),
                                static_cast<int>(m_game.options().screenPixels.height));
    ASSERT_TRUE(frame.isValid());
    m_game.pressKey(KeyCode::Digit2);
    m_game.advance(0.2);
    ASSERT_TRUE(shownBlocked(1));
    // A spot on each ghost cell's face, away from its mark in the middle.
    const float quarter = table()->getCellSize().width / 4.0f;
    std::vector<engine::Vec2> spots;
    for (const engine::Vec2& centre : cellsOnScreen(1))
        spots.push_back(centre + engine::Vec2{-quarter, -quarter});
    ASSERT_EQ(spots.size(), 4U);
    frame.draw();
    if (const char* dir = std::getenv("QBP_GHOST_FRAMES"))
        frame.save(std::string(dir) + "/ghost-blocked.png");
    std::vector<engine::Color4B> withGhost;
    for (const engine::Vec2& spot : spots)
        withGhost.push_back(frame.renderer().readDesignPixel(spot.x, spot.y));

    m_game.pressKey(KeyCode::Escape);
    m_game.advance(0.5);
    EXPECT_TRUE(shownPlain(1)) << "back in its slot it looks as before";
    frame.draw();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const engine::Color4B bare = frame.renderer().readDesignPixel(spots[i].x, spots[i].y);
        const int difference = std::abs(withGhost[i].r - bare.r) + std::abs(withGhost[i].g - bare.g) +
                               std::abs(withGhost[i].b - bare.b);
        EXPECT_GT(difference, 60) << "ghost cell " << i
                                  << (occupied(9, 2 + static_cast<int>(i)) ? " over a cell" : "");
    }

    m_game.usePointer(InputKind::Mouse);
    const engine::Vec2 start = layer()->slotCentre(1);
    m_game.touchDown(start);
    m_game.step();
    m_game.touchMove(onScreen(9, 3));
    m_game.step();
    ASSERT_EQ(table()->getDraggedNode(), block(1)->getOwner());
    EXPECT_TRUE(shownPlain(1));
    m_game.touchUp(onScreen(9, 3));
    m_game.advance(0.5);
    EXPECT_TRUE(shownPlain(1));
    EXPECT_EQ(score(), 120);
}

} // namespace
