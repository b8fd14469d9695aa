// A block held beside the game's frame, in the bands of a window taller or wider than the frame: it
// stays in sight there while held, and let go there it flies home as a refused drop does.
#include "tests/game/GameScreenFixture.h"
#include "tests/game/LetterboxedWindow.h"

#include "engine/base/Director.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/BordersNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// In both shapes the 1080 by 1920 frame is centred, so the spare pixels form two equal bands. The
// beside point must lie outside the design area, on a side that has a band.
struct WindowShape {
    const char* name;
    int width;
    int height;
    int frameX; // where the 1080 × 1920 frame sits in it
    int frameY;
    engine::Vec2 beside; // a point in a band, in design units
};

class HeldBlockBandsTest : public gametest::GameScreenFixture,
                           public ::testing::WithParamInterface<WindowShape> {
protected:
    // The window pixel of a design point.
    static std::pair<int, int> pixelOf(const engine::Vec2& point) {
        // Design y counts up from the frame's bottom while pixel rows count down from the top,
        // hence the flip. In the tall window y = 0 gives row 300 + 1920 = 2220, just under the
        // frame, and a negative y falls further down in the lower band.
        const engine::Size design = engine::Director::getInstance().getWinSize();
        return {GetParam().frameX + static_cast<int>(point.x * 1080.0f / design.width),
                GetParam().frameY + static_cast<int>((design.height - point.y) * 1920.0f / design.height)};
    }
    static bool insideFrame(const std::pair<int, int>& pixel) {
        const WindowShape& shape = GetParam();
        return pixel.first >= shape.frameX && pixel.first < shape.frameX + 1080 && pixel.second >= shape.frameY &&
               pixel.second < shape.frameY + 1920;
    }
    // The design points of the block's cell centres, as drawn now.
    std::vector<engine::Vec2> cellCentres(BlockCom* block) const {
        engine::Node* node = block->getOwner();
        engine::Node* renderer = block->getRenderer();
        std::vector<engine::Vec2> cells;
        // The sum is made in the space of the owner's parent, with each cell's offset multiplied
        // by the renderer's scale, so the centres are right at holder size as well as at the size
        // of a dragged block.
        for (engine::Node* cell : renderer->getChildren())
            cells.push_back(node->getParent()->convertToWorldSpace(
                node->getPosition() + renderer->getPosition() + cell->getPosition() * renderer->getScale()));
        return cells;
    }
    // Adds up how far the three colour channels are from the backdrop, leaving alpha out. The test
    // takes a sum under 10 as bare backdrop and one over 60 as something drawn.
    static int offBackdrop(const engine::Color4B& c) {
        const int b = gametest::kBrightBackdrop;
        return std::abs(c.r - b) + std::abs(c.g - b) + std::abs(c.b - b);
    }
};

TEST_P(HeldBlockBandsTest, AHeldBlockShowsInTheBandsAndLetGoThereFliesHome) {
    const WindowShape& shape = GetParam();
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    ASSERT_NE(layer(), nullptr);
    BlockCom* block = table()->getBlocks().at(1);
    auto* node = dynamic_cast<engine::BordersNode*>(block->getOwner());
    ASSERT_NE(node, nullptr);
    const engine::Vec2 home = node->getPosition();
    engine::OffscreenRenderer window(shape.width, shape.height);
    ASSERT_TRUE(window.isValid());
    // A first picture before any touch proves that the band is bare at this point; without it a
    // later coloured pixel there would say nothing about the block.
    gametest::drawLetterboxed(window, shape.frameX, shape.frameY);
    ASSERT_LT(offBackdrop(window.readPixel(pixelOf(shape.beside).first, pixelOf(shape.beside).second)), 10)
        << "the band shows the backdrop";

    // Both pointers drag the same block in one running game, so the second pass relies on the
    // first having brought it home.
    for (const engine::InputKind pointer : {engine::InputKind::Mouse, engine::InputKind::Finger}) {
        SCOPED_TRACE(pointer == engine::InputKind::Mouse ? "mouse" : "finger");
        m_game.usePointer(pointer);
        const engine::Vec2 grab = cellCentres(block).front();
        m_game.touchDown(grab);
        m_game.step();
        ASSERT_EQ(table()->getDraggedNode(), node);
        m_game.advance(0.3); // a finger's lift is done
        // Drag until the first cell is at the point in the band.
        const engine::Vec2 by = shape.beside - cellCentres(block).front();
        // The way was measured after the lift, so it already allows for a finger's raised block.
        // The twentieth move is 20/20 of it and ends exactly at grab + by.
        for (int i = 1; i <= 20; ++i) {
            m_game.touchMove(grab + by * (static_cast<float>(i) / 20.0f));
            m_game.step();
        }
        int cellsBeside = 0;
        gametest::drawLetterboxed(window, shape.frameX, shape.frameY);
        if (const char* dir = std::getenv("QBP_BOARD_FRAMES"))
            window.savePng(std::string(dir) + "/held-beside-" + shape.name + "-" +
                           (pointer == engine::InputKind::Mouse ? "mouse" : "finger") + ".png");
        for (const engine::Vec2& cell : cellCentres(block)) {
            const auto pixel = pixelOf(cell);
            // Cells still over the frame prove nothing about the band, and cells beyond the window
            // have no pixel to read. The count below keeps the loop from passing with every cell
            // skipped.
            if (insideFrame(pixel) || pixel.first < 0 || pixel.second < 0 || pixel.first >= shape.width ||
                pixel.second >= shape.height)
                continue;
            ++cellsBeside;
            EXPECT_GT(offBackdrop(window.readPixel(pixel.first, pixel.second)), 60)
                << "a held cell at " << pixel.first << "," << pixel.second << " shows";
        }
        EXPECT_GT(cellsBeside, 0) << "the block was dragged into the band";

        // Read before the release, because the flight home moves the cells and this spot is looked
        // at again afterwards.
        const engine::Vec2 letGo = cellCentres(block).front();
        EXPECT_NEAR(letGo.x, shape.beside.x, 1.0f);
        EXPECT_NEAR(letGo.y, shape.beside.y, 1.0f);
        m_game.touchUp(grab + by);
        m_game.advance(0.5);
        EXPECT_FALSE(block->getIsReadyToRelease());
        EXPECT_EQ(node->getPosition(), home) << "back in its slot";
        EXPECT_FALSE(node->getReachesBorders());
        EXPECT_EQ(table()->getDraggedNode(), nullptr);
        gametest::drawLetterboxed(window, shape.frameX, shape.frameY);
        const auto wasThere = pixelOf(letGo);
        EXPECT_LT(offBackdrop(window.readPixel(wasThere.first, wasThere.second)), 10) << "the band is bare again";
    }
}

// The tall window is 300 + 1920 + 300 rows and its point lies 120 units below the design area; the
// wide one is 260 + 1080 + 260 columns and its point lies 90 units to the left.
INSTANTIATE_TEST_SUITE_P(Windows, HeldBlockBandsTest,
                         ::testing::Values(WindowShape{"tall", 1080, 2520, 0, 300, {320.0f, -120.0f}},
                                           WindowShape{"wide", 1600, 1920, 260, 0, {-90.0f, 400.0f}}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

} // namespace
