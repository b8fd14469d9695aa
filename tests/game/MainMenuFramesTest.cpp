// Saves frames of the pause menu with its home button, the main menu, its settings popup, the block
// style popup over it and its quit
// confirmation at the three screen shapes the
// game is laid out for, for a person to look at (QBP_MENU_FRAMES names the folder; the default is one under
// the system's temporary folder). The check is only that each picture was written.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "progress/PopupSetting.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path frameDir() {
    const char* dir = std::getenv("QBP_MENU_FRAMES");
    std::filesystem::path path =
        dir != nullptr ? dir : std::filesystem::temp_directory_path() / "qbp-menu-frames";
    std::filesystem::create_directories(path);
    return path;
}

struct Shape {
    const char* name;
    engine::Size pixels;
};

class MainMenuFrames : public ::testing::TestWithParam<Shape> {};

TEST_P(MainMenuFrames, TheMenu) {
    qbp_test::HarnessOptions options;
    options.screenPixels = GetParam().pixels;
    qbp_test::GameHarness game(options);
    ASSERT_TRUE(game.boot());
    auto save = [&](const std::string& what) {
        const auto path = frameDir() / (what + "_" + GetParam().name + ".png");
        ASSERT_TRUE(game.saveFrame(path.string())) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    };
    // The way a player takes to the menu: the pause menu's home button.
    game.advance(1.5);
    auto* play = game.scene<SceneGameplay>();
    ASSERT_NE(play, nullptr);
    play->showPopupPause();
    game.advance(0.6);
    save("pause_home");
    game.tapNode(play->getPopupPause()->getHomeButton());
    game.advance(1.0);
    ASSERT_NE(game.scene<SceneMainMenu>(), nullptr);
    save("menu");
    game.tapNode(game.scene<SceneMainMenu>()->getLayerMainMenu()->getSettingButton());
    game.advance(0.6);
    save("menu_settings");
    PopupSetting* settings = game.scene<SceneMainMenu>()->getLayerMainMenu()->getPopupSetting();
    game.tapNode(settings->getBlockStyleButton());
    game.advance(0.25);
    save("menu_settings_styles-opening");
    game.advance(0.35);
    save("menu_settings_styles");
    game.pressBack(); // closes the styles
    game.advance(0.6);
    game.pressBack(); // closes the settings
    game.advance(0.6);
    game.pressBack(); // the quit confirmation opens over the bare menu
    game.advance(0.6);
    save("menu_quit");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuFrames,
                         ::testing::Values(Shape{"1080x1920", {1080.0f, 1920.0f}},
                                           Shape{"1536x2048", {1536.0f, 2048.0f}},
                                           Shape{"1080x2340", {1080.0f, 2340.0f}}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string("s") +
                                    std::to_string(static_cast<int>(info.param.pixels.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.pixels.height));
                         });

} // namespace
