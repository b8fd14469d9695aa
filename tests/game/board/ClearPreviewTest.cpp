// The clear preview as the player sees it: a block dragged over a place that completes a row lights
// that row up in a colour that stands out against the block style every cell shows, whatever the
// block's dealt colour; with mixed colours the row shows the block's dealt colour. Drawn with the
// real cell pictures and read back pixel by pixel.
#include "tests/game/GameScreenFixture.h"

#include "board/BoardCom.h"
#include "board/CellCom.h"
#include "desktop/FrameCapture.h"
#include "engine/base/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class ClearPreviewTest : public gametest::GameScreenFixture {
protected:
    // Boots into a saved game: six cells at the left of the bottom row and one above them, a bar of
    // two cells in `dealt` in slot 0, cells shown in `style` unless `mixed`.
    void bootWithStyle(core::CellColorType style, core::CellColorType dealt, bool mixed) {
        const auto board = boardtest::boardFromArt(
            {"........", "........", "........", "........", "........", "........", "1.......", "111111.."});
        const auto bar = core::createTableMatrixForBlock(core::kBlockHorizontal2, dealt, 0, 0, -1);
        const auto single = core::createTableMatrixForBlock(core::kBlockSingle, dealt, 0, 0, -1);
        m_game.storeSavedGame(*board, {bar.get(), single.get(), nullptr});
        auto* settings = storage::UserDefaultEnc::getInstance();
        settings->setStringForKey("ssc", std::to_string(static_cast<int>(style)));
        settings->setBoolForKey("imc", mixed);
        settings->storingAllStringMap();
        ASSERT_TRUE(m_game.boot());
        m_game.advance(1.5);
        ASSERT_NE(layer(), nullptr);
    }

    // Picks up the bar and holds it where it completes the bottom row (offset 6, 6).
    void holdOverTheGap() {
        BlockCom* block = table()->getBlocks().at(0);
        const engine::Vec2 start = layer()->slotCentre(0);
        m_game.touchDown(start);
        m_game.advance(0.1);
        const float cell = table()->getCellSize().width;
        m_finger = start + (engine::Vec2{6 * cell, 6 * cell} - block->getOwner()->getPosition());
        m_game.touchMove(m_finger);
        m_game.step();
    }

    // The colour drawn on the lower left of the face of the board's cell at (row, col), away from
    // its gloss and its mark.
    engine::Color4B shownAt(desktop::FrameCapture& capture, int row, int col) const {
        const CellCom* cell = table()->getBoard()->getCellAt(row, col);
        const engine::Sprite* sprite = cell != nullptr ? cell->getSprite() : nullptr;
        if (sprite == nullptr) return {};
        const engine::Size size = sprite->getContentSize();
        const engine::Vec2 at =
            sprite->convertToWorldSpace(engine::Vec2{size.width * 0.24f, size.height * 0.3f});
        return capture.renderer().readDesignPixel(at.x, at.y);
    }

    static int distance(const engine::Color4B& a, const engine::Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    desktop::FrameCapture capture() {
        return desktop::FrameCapture(static_cast<int>(m_game.options().screenPixels.width),
                                     static_cast<int>(m_game.options().screenPixels.height));
    }

    engine::Vec2 m_finger;
    engine::Color4B m_styleLit[6]{}; // the lit row of each style, for a block dealt in that style
};

// Far enough apart to read as two colours at a glance (the sum of the three channels' differences).
constexpr int kClearlyDifferent = 150;

TEST_F(ClearPreviewTest, EveryStyleLightsTheRowUpInAColourOfItsOwnEvenForABlockDealtInThatStyle) {
    for (int value = core::kFirstCellColor; value <= core::kLastCellColor; ++value) {
        const auto style = static_cast<core::CellColorType>(value);
        // A block dealt in the style's own colour, and one dealt in another colour: the same preview.
        for (const auto dealt : {style, static_cast<core::CellColorType>(value % 6 + 1)}) {
            SCOPED_TRACE("style " + std::to_string(value) + ", dealt " + std::to_string(dealt));
            bootWithStyle(style, dealt, false);
            holdOverTheGap();
            desktop::FrameCapture frame = capture();
            ASSERT_TRUE(frame.isValid());
            frame.draw();
            if (const char* dir = std::getenv("QBP_PREVIEW_FRAMES"); dir != nullptr && dealt == style)
                frame.save(std::string(dir) + "/preview-style-" + std::to_string(value) + ".png");
            const engine::Color4B plain = shownAt(frame, 7, 0); // above the row: not part of the clear
            for (int col = 0; col < 6; ++col) {
                EXPECT_TRUE(table()->getBoard()->getCellAt(6, col)->getIsWrongSpr()) << col;
                EXPECT_GT(distance(shownAt(frame, 6, col), plain), kClearlyDifferent) << col;
            }
            const engine::Color4B lit = shownAt(frame, 6, 0);
            if (dealt == style)
                m_styleLit[value - 1] = lit;
            else
                EXPECT_LT(distance(lit, m_styleLit[value - 1]), 8) << "the same for every block";

            // Away from the gap the row shows the style again.
            m_game.touchMove(m_finger + engine::Vec2{0, table()->getCellSize().height});
            m_game.step();
            frame.draw();
            EXPECT_LT(distance(shownAt(frame, 6, 0), plain), 8);
            m_game.touchUp(m_finger + engine::Vec2{0, table()->getCellSize().height});
            m_game.step();
            m_game.shutdown();
        }
    }
}

TEST_F(ClearPreviewTest, WithMixedColoursTheRowShowsTheBlocksDealtColour) {
    bootWithStyle(core::kCellColor1, core::kCellColor4, true);
    holdOverTheGap();
    desktop::FrameCapture frame = capture();
    ASSERT_TRUE(frame.isValid());
    frame.draw();
    // The cell above the row was dealt in colour 1; the row lights up like a cell of colour 4 would.
    const engine::Color4B lit = shownAt(frame, 6, 0);
    EXPECT_GT(distance(lit, shownAt(frame, 7, 0)), kClearlyDifferent);
    const CellCom* cell = table()->getBoard()->getCellAt(6, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getSprite(), nullptr);
    EXPECT_EQ(cell->getSprite()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CellCom::frameNameFor(4)));
}

} // namespace
