// The pause menu with its home button, the main menu, its settings popup, the block style popup over
// it and its quit confirmation at the three screen shapes, against the reference pictures of
// tests/reference/menu/.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "progress/PopupSetting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScreenShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MainMenuFrames : public ::testing::TestWithParam<qbp_test::ScreenShape> {};

TEST_P(MainMenuFrames, TheMenu) {
    qbp_test::HarnessOptions options;
    options.screenPixels = GetParam().pixels;
    qbp_test::GameHarness game(options);
    ASSERT_TRUE(game.boot());
    auto expectFrame = [&](const std::string& what) {
        EXPECT_TRUE(qbp_test::frameMatchesReference(game, "menu/" + what + "-" + GetParam().name));
    };
    // The way a player takes to the menu: the pause menu's home button.
    game.advance(1.5);
    auto* play = game.scene<SceneGameplay>();
    ASSERT_NE(play, nullptr);
    play->showPopupPause();
    game.advance(0.6);
    expectFrame("pause-home");
    game.tapNode(play->getPopupPause()->getHomeButton());
    game.advance(1.0);
    ASSERT_NE(game.scene<SceneMainMenu>(), nullptr);
    expectFrame("menu");
    game.tapNode(game.scene<SceneMainMenu>()->getLayerMainMenu()->getSettingButton());
    game.advance(0.6);
    expectFrame("settings");
    PopupSetting* settings = game.scene<SceneMainMenu>()->getLayerMainMenu()->getPopupSetting();
    game.tapNode(settings->getBlockStyleButton());
    game.advance(0.25);
    expectFrame("settings-styles-opening");
    game.advance(0.35);
    expectFrame("settings-styles");
    settings->getSelectCellPopup()->hide();
    game.advance(0.6);
    game.tapNode(settings->getCloseButton());
    game.advance(0.6);
    game.pressBack(); // the quit confirmation opens over the bare menu
    game.advance(0.6);
    expectFrame("quit");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuFrames, QBP_SCREEN_SHAPES);

} // namespace
