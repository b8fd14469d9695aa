// The desktop window's letterbox bands against the reference pictures of tests/reference/window/: a
// window wider than the widest frame the game lays out on and one taller than the tallest, drawn as
// the window draws them (the frame the platform picks, centred, the darkened background art in the
// bands), with the board alone and under the pause popup, whose dark layer reaches the bands.
#include "desktop/DesktopWindow.h"
#include "engine/base/Director.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "gameplay/SceneGameplay.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ReferencePicture.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct WindowShape {
    const char* name;
    int width; // output pixels, at about the references' scale
    int height;
};

class LetterboxFramesTest : public ::testing::TestWithParam<WindowShape> {
protected:
    LetterboxFramesTest() : m_game(options()) {}
    static qbp_test::HarnessOptions options() {
        const engine::Size frame = engine::SdlPlatform::frameWithin(GetParam().width, GetParam().height,
                                                                    desktop::DesktopWindow::kMinAspect,
                                                                    desktop::DesktopWindow::kMaxAspect);
        qbp_test::HarnessOptions options;
        options.screenPixels = frame;
        return options;
    }
    // The running scene in the whole window, placed and backed as the desktop window does it.
    qbp_test::RgbPicture drawWindow() {
        engine::OffscreenRenderer window(GetParam().width, GetParam().height);
        EXPECT_TRUE(window.isValid());
        const std::string art = (std::filesystem::path(m_game.session().getResourceRoot()) /
                                 desktop::DesktopWindow::kBackdropPicture)
                                    .string();
        SDL_Texture* backdrop = IMG_LoadTexture(window.getSdlRenderer(), art.c_str());
        EXPECT_NE(backdrop, nullptr) << art;
        SDL_SetTextureColorMod(backdrop, 150, 150, 150); // as the window darkens it
        auto& director = engine::Director::getInstance();
        const engine::Size& design = director.getWinSize();
        const SDL_Rect frame = engine::SdlPlatform::letterbox(design, GetParam().width, GetParam().height);
        window.setBackdrop(backdrop);
        window.setViewport(design, frame.x, frame.y, frame.w, frame.h);
        window.beginFrame();
        director.drawScene(window);
        window.endFrame();
        window.setBackdrop(nullptr);
        SDL_DestroyTexture(backdrop);
        return qbp_test::RgbPicture::fromSurface(*window.getSurface());
    }
    void expectWindow(const std::string& name) {
        EXPECT_TRUE(qbp_test::matchesReference(drawWindow(), "window/" + name + "-" + GetParam().name));
    }

    qbp_test::GameHarness m_game;
};

TEST_P(LetterboxFramesTest, TheBandsBesideTheBoardAndUnderThePausePopup) {
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    expectWindow("board");
    auto* play = m_game.scene<SceneGameplay>();
    ASSERT_NE(play, nullptr);
    play->showPopupPause();
    m_game.advance(1.0);
    expectWindow("pause");
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFramesTest,
                         ::testing::Values(WindowShape{"wide", 900, 852}, WindowShape{"tall", 360, 1000}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

} // namespace
