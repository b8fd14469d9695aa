// The desktop's stand-in for a rewarded video draws its picture box with a light border of the same
// width on all four sides, at every window size the game's frame is scaled to.
#include "tests/game/GameScreenFixture.h"

#include "app/ButtonScaleChild.h"
#include "desktop/FrameCapture.h"
#include "desktop/RewardVideoScreen.h"
#include "popups/PopupWatchVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct Window {
    int width;
    int height;
};

class RewardVideoFrameTest : public gametest::GameScreenFixture,
                             public ::testing::WithParamInterface<Window> {};

bool isLight(const engine::Color4B& c) {
    return c.r + c.g + c.b > 3 * 70;
}

// Light pixels from `from` towards the outside (step −1 or +1 along x or y) before the backdrop.
int lightRun(desktop::FrameCapture& capture, int x, int y, int dx, int dy) {
    int run = 0;
    for (int i = 0; i < 12; ++i, x += dx, y += dy) {
        if (isLight(capture.renderer().readPixel(x, y)))
            ++run;
        else if (run > 0)
            break;
    }
    return run;
}

TEST_P(RewardVideoFrameTest, TheBoxHasTheSameBorderOnEverySide) {
    const Window window = GetParam();
    m_game.options().screenPixels =
        engine::Size{static_cast<float>(window.width), static_cast<float>(window.height)};
    bootOneDropFromOutOfMoves(RewardVideoMode::Completed);
    runOutOfMoves();
    m_game.advance(0.5);
    tap(scene()->getPopupWatchVideo()->getWatchButton());
    ASSERT_NE(m_game.findByName(RewardVideoScreen::kName), nullptr);
    m_game.step();
    desktop::FrameCapture capture(window.width, window.height);
    ASSERT_TRUE(capture.isValid());
    capture.draw();
    if (const char* dir = std::getenv("QBP_POPUP_FRAMES"))
        capture.renderer().savePng(std::string(dir) + "/video-box-" + std::to_string(window.width) + "x" +
                                   std::to_string(window.height) + ".png");

    // The box's dark fill, found down the column a quarter in from the left (clear of the play
    // mark and the texts), and the row a quarter down from its top.
    const int x = window.width / 4 + window.width / 16;
    const engine::Color4B fill =
        capture.renderer().readPixel(window.width / 2 - window.width / 6, window.height * 9 / 20);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < window.height; ++y) {
        const engine::Color4B c = capture.renderer().readPixel(x, y);
        if (c.r == fill.r && c.g == fill.g && c.b == fill.b) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "no box found";
    const int y = top + (bottom - top) / 4;
    int left = -1;
    int right = -1;
    for (int i = 0; i < window.width; ++i) {
        const engine::Color4B c = capture.renderer().readPixel(i, y);
        if (c.r == fill.r && c.g == fill.g && c.b == fill.b) {
            if (left < 0) left = i;
            right = i;
        }
    }
    const int widths[4] = {lightRun(capture, x, top - 1, 0, -1), lightRun(capture, x, bottom + 1, 0, 1),
                           lightRun(capture, left - 1, y, -1, 0), lightRun(capture, right + 1, y, 1, 0)};
    const char* sides[4] = {"top", "bottom", "left", "right"};
    for (int side = 0; side < 4; ++side) {
        EXPECT_GE(widths[side], 1) << sides[side] << " has no border";
        EXPECT_EQ(widths[side], widths[0]) << sides[side] << " against the top";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, RewardVideoFrameTest,
                         ::testing::Values(Window{540, 960}, Window{720, 1280}, Window{607, 1080},
                                           Window{1080, 1920}, Window{1536, 2048}, Window{1080, 2340}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
