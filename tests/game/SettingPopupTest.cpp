// The settings popup of the main menu through the harness and the touch path: opened by the menu's
// settings button with the sound switch as the setting stands, the switch, the tutorial replay, closing.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "app/ToggleButton.h"
#include "app/Util.h"
#include "gameplay/SceneTutorial.h"
#include "progress/PopupSetting.h"
#include "storage/SettingsCatalogue.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kSceneChangeSeconds = 1.0;
constexpr double kPopupSeconds = 0.5;

class SettingPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(kSceneChangeSeconds);
        ASSERT_NE(layer(), nullptr);
        ASSERT_NE(popup(), nullptr);
    }

    LayerMainMenu* layer() {
        auto* menu = harness.scene<SceneMainMenu>();
        return menu != nullptr ? menu->getLayerMainMenu() : nullptr;
    }
    PopupSetting* popup() { return layer()->getPopupSetting(); }
    void open() {
        harness.tapNode(layer()->getSettingButton());
        harness.advance(kPopupSeconds);
        ASSERT_TRUE(popup()->isVisible());
    }
    std::size_t clicks() { return harness.audio().countPlays("sound/buttonclick.mp3"); }

    qbp_test::GameHarness harness;
};

TEST_F(SettingPopupTest, OpensWithTheSoundSwitchAsTheSettingStands) {
    for (bool on : {false, true}) {
        SoundManager::getInstance()->setCanPlaySoundEffect(on);
        open();
        EXPECT_EQ(popup()->getSoundToggle()->isToggle(), on);
        harness.tapNode(popup()->getCloseButton());
        harness.advance(kPopupSeconds);
        EXPECT_FALSE(popup()->isVisible());
    }
}

TEST_F(SettingPopupTest, SwitchingSoundOffStopsWhatPlaysAndOnPlaysOnlyTheClick) {
    open();
    const int playing = SoundManager::getInstance()->playSoundEffect("sound/gameStart.mp3", true, 1.0f);
    ASSERT_TRUE(harness.audio().isPlaying(playing));
    harness.tapNode(popup()->getSoundToggle());
    EXPECT_FALSE(SoundManager::getInstance()->getCanPlaySoundEffect());
    EXPECT_FALSE(popup()->getSoundToggle()->isToggle());
    EXPECT_FALSE(harness.audio().isPlaying(playing));
    EXPECT_EQ(harness.setting(storage::settings::kCanPlaySoundEffect.key()), "0");

    const std::size_t before = harness.audio().getPlays().size();
    harness.tapNode(popup()->getSoundToggle());
    EXPECT_TRUE(SoundManager::getInstance()->getCanPlaySoundEffect());
    EXPECT_TRUE(popup()->getSoundToggle()->isToggle());
    const auto& plays = harness.audio().getPlays();
    for (std::size_t i = before; i < plays.size(); ++i)
        EXPECT_EQ(plays[i].path, "sound/buttonclick.mp3");
}

TEST_F(SettingPopupTest, TheTutorialButtonReplaysTheTutorial) {
    open();
    harness.tapNode(popup()->getTutorialButton());
    harness.advance(kSceneChangeSeconds);
    EXPECT_NE(harness.scene<SceneTutorial>(), nullptr);
}

TEST_F(SettingPopupTest, TheMenuButtonsUnderneathDoNotReactWhileItShows) {
    open();
    harness.tapNode(layer()->getPlayButton());
    harness.advance(kSceneChangeSeconds);
    EXPECT_NE(harness.scene<SceneMainMenu>(), nullptr);
    EXPECT_TRUE(popup()->isVisible());
}

} // namespace
