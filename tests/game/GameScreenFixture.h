// GameScreenFixture: the whole program booted by the game harness, for the scenarios of the game
// screen (the board's and the popups'), with the helpers they share: the screen's parts, a saved game
// one drop away from being out of moves, a drag by board offset, taps on buttons and the analytics
// actions logged so far.
#pragma once

#include "board/BlockCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "engine/base/Node.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gametest {

class GameScreenFixture : public ::testing::Test {
protected:
    SceneGameplay* scene() const { return m_game.scene<SceneGameplay>(); }
    // Null while another screen runs.
    LayerGameplay* layer() const { return scene() != nullptr ? scene()->getGameLayer() : nullptr; }
    TableCom* table() const { return layer()->getTable(); }
    LayerGameplayUI* hud() const { return scene()->getHud(); }

    // One hole in every row and column, none touching another, and a second hole in the top row:
    // a single cell there completes nothing, and no block of two cells fits anywhere.
    static inline const std::vector<std::string> kAlmostFull = {
        "1.11111.", "11111.11", "111.1111", "1.111111", "111111.1", "1111.111", "11.11111", ".1111111",
    };

    // Boots into a saved game of 120 points on kAlmostFull where the single cell of slot 0 fits only
    // at the top left and leaves no room for the two other blocks.
    void bootOneDropFromOutOfMoves(RewardVideoMode video) {
        m_game.options().rewardVideo = video;
        const auto board = boardtest::boardFromArt(kAlmostFull);
        const auto single = core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor3, 0, 0, -1);
        const auto square = core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor3, 0, 0, -1);
        const auto bar = core::createTableMatrixForBlock(core::kBlockVertical2, core::kCellColor3, 0, 0, -1);
        m_game.storeSavedGame(*board, {single.get(), square.get(), bar.get()}, 120);
        ASSERT_TRUE(m_game.boot());
        m_game.advance(1.5);
    }

    // Drops the block of slot 0 at the top left: the player is then out of moves.
    void runOutOfMoves() { dragTo(0, core::GridPoint{1, 13}); }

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

    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        m_game.tapNode(node);
        m_game.step();
    }

    // The actions of the "UX" analytics events logged so far, in order.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const std::string& line : m_game.analyticsLines()) {
            const auto at = line.find("\"action\":\"");
            if (at == std::string::npos || line.find("\"category\":\"UX\"") == std::string::npos) continue;
            const auto from = at + 10;
            out.push_back(line.substr(from, line.find('"', from) - from));
        }
        return out;
    }
    int count(const std::string& action) const {
        int n = 0;
        for (const std::string& a : actions())
            n += a == action ? 1 : 0;
        return n;
    }

    qbp_test::GameHarness m_game;
};

} // namespace gametest
