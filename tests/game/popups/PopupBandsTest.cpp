// A popup in a window of another shape than the game's frame: the desktop window shows the frame
// letterboxed, with the background art in the bands beside it. The popup's dark layer dims those
// bands as it dims the frame, the frame itself looks as before, and the desktop's stand-in for a
// rewarded video fills the whole window.
#include "tests/game/GameScreenFixture.h"
#include "tests/game/LetterboxedWindow.h"

#include "app/ButtonScaleChild.h"
#include "desktop/FrameCapture.h"
#include "desktop/RewardVideoScreen.h"
#include "engine/base/Director.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/LayerColor.h"
#include "popups/PopupPause.h"
#include "popups/PopupWatchVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct WindowShape {
    const char* name;
    int width;
    int height;
    int frameX; // where the 1080 × 1920 frame sits in it
    int frameY;
    int bandX; // a pixel in a band
    int bandY;
};

class PopupBandsTest : public gametest::GameScreenFixture, public ::testing::WithParamInterface<WindowShape> {
protected:
    // Draws the running scene into `window` with the frame at its place and a bright backdrop in
    // the bands, as the desktop window does.
    void drawInWindow(engine::OffscreenRenderer& window) {
        gametest::drawLetterboxed(window, GetParam().frameX, GetParam().frameY);
    }
};

TEST_P(PopupBandsTest, ThePausePopupDimsTheBandsBesideTheFrameAndLeavesTheFrameAsItWas) {
    const WindowShape& shape = GetParam();
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    engine::OffscreenRenderer window(shape.width, shape.height);
    ASSERT_TRUE(window.isValid());
    drawInWindow(window);
    const engine::Color4B bright = window.readPixel(shape.bandX, shape.bandY);
    EXPECT_GT(bright.r + bright.g + bright.b, 3 * 200) << "without a popup the band shows the backdrop";

    scene()->showPopupPause();
    m_game.advance(1.0);
    ASSERT_TRUE(scene()->getPopupPause()->isVisible());
    drawInWindow(window);
    if (const char* dir = std::getenv("QBP_POPUP_FRAMES"))
        window.savePng(std::string(dir) + "/pause-in-" + shape.name + "-window.png");
    const engine::Color4B dimmed = window.readPixel(shape.bandX, shape.bandY);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 60) << "the band is dimmed as the frame is";

    // The frame is drawn as before, when the dark layer stopped at it; so is a window of the
    // frame's own shape, which has no bands.
    engine::OffscreenRenderer before(shape.width, shape.height);
    desktop::FrameCapture ownShape(1080, 1920);
    desktop::FrameCapture ownShapeBefore(1080, 1920);
    ASSERT_TRUE(before.isValid() && ownShape.isValid() && ownShapeBefore.isValid());
    ownShape.draw();
    engine::LayerColor* dark = scene()->getPopupPause()->getDarkLayer();
    ASSERT_NE(dark, nullptr);
    dark->setReachesBorders(false);
    drawInWindow(before);
    ownShapeBefore.draw();
    dark->setReachesBorders(true);
    int differing = 0;
    int differingOwnShape = 0;
    auto same = [](const engine::Color4B& a, const engine::Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int y = 0; y < 1920; y += 7)
        for (int x = 0; x < 1080; x += 5) {
            const int wx = shape.frameX + x;
            const int wy = shape.frameY + y;
            if (!same(window.readPixel(wx, wy), before.readPixel(wx, wy))) ++differing;
            if (!same(ownShape.renderer().readPixel(x, y), ownShapeBefore.renderer().readPixel(x, y)))
                ++differingOwnShape;
        }
    EXPECT_EQ(differing, 0) << "inside the frame";
    EXPECT_EQ(differingOwnShape, 0) << "in a window of the frame's shape";
    EXPECT_GT(before.readPixel(shape.bandX, shape.bandY).r, 200) << "the band was left bright before";
}

TEST_P(PopupBandsTest, TheRewardedVideoScreenFillsTheWholeWindow) {
    const WindowShape& shape = GetParam();
    bootOneDropFromOutOfMoves(RewardVideoMode::Completed);
    runOutOfMoves();
    m_game.advance(0.5);
    ASSERT_TRUE(scene()->getPopupWatchVideo()->isVisible());
    tap(scene()->getPopupWatchVideo()->getWatchButton());
    ASSERT_NE(m_game.findByName(RewardVideoScreen::kName), nullptr);
    m_game.step();
    engine::OffscreenRenderer window(shape.width, shape.height);
    ASSERT_TRUE(window.isValid());
    drawInWindow(window);
    if (const char* dir = std::getenv("QBP_POPUP_FRAMES"))
        window.savePng(std::string(dir) + "/video-in-" + shape.name + "-window.png");
    const engine::Color4B band = window.readPixel(shape.bandX, shape.bandY);
    EXPECT_LT(band.r + band.g + band.b, 3 * 30) << "the band is as dark as the video screen";
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupBandsTest,
                         ::testing::Values(WindowShape{"tall", 1080, 2520, 0, 300, 540, 100},
                                           WindowShape{"wide", 1600, 1920, 260, 0, 100, 960}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

} // namespace
