// The quit confirmation of the main menu through the harness and the touch path: the back key opens
// it (and, while it shows, only clicks), over the settings too; CANCEL closes it, YES writes the
// settings before the end.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/PopupConfirmQuit.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/render/LayerColor.h"
#include "progress/PopupSetting.h"
#include "storage/SettingsCatalogue.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The change of screen takes 0.66 s and a popup's show 0.4 s.
constexpr double kSceneChangeSeconds = 1.0;
constexpr double kPopupSeconds = 0.5;

class QuitPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(kSceneChangeSeconds);
        ASSERT_NE(menu(), nullptr);
        ASSERT_NE(popup(), nullptr);
    }

    SceneMainMenu* menu() { return harness.scene<SceneMainMenu>(); }
    PopupConfirmQuit* popup() { return menu()->getPopupConfirmQuit(); }
    std::size_t clicks() { return harness.audio().countPlays("sound/buttonclick.mp3"); }
    bool logged(const std::string& action) {
        const auto lines = harness.analyticsLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(action) != std::string::npos; });
    }

    qbp_test::GameHarness harness;
};

TEST_F(QuitPopupTest, TheBackKeyOpensItWithTheInHouseAdAndWhileItShowsOnlyClicks) {
    EXPECT_FALSE(popup()->isVisible());
    const int adsBefore = harness.host().callCount("showAdInHouse"); // the loading bar's
    harness.pressBack();
    harness.advance(kPopupSeconds);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(harness.host().callCount("showAdInHouse"), adsBefore + 1);

    harness.pressBack();
    harness.advance(kPopupSeconds);
    EXPECT_EQ(clicks(), 2u);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_FALSE(popup()->isHiding());
    EXPECT_EQ(harness.host().callCount("showAdInHouse"), adsBefore + 1);
    EXPECT_FALSE(engine::Director::getInstance().isEnded());
}

TEST_F(QuitPopupTest, OverTheSettingsTheBackKeyAsksToQuitAboveThemAndCancelLeavesThemOpen) {
    PopupSetting* settings = menu()->getLayerMainMenu()->getPopupSetting();
    ASSERT_NE(settings, nullptr);
    BasePopup* styles = settings->getSelectCellPopup();
    ASSERT_NE(styles, nullptr);
    harness.tapNode(menu()->getLayerMainMenu()->getSettingButton());
    harness.advance(kPopupSeconds);
    harness.tapNode(settings->getBlockStyleButton());
    harness.advance(kPopupSeconds);
    ASSERT_TRUE(styles->isVisible());

    const std::size_t clicksBefore = clicks();
    harness.pressBack();
    harness.advance(kPopupSeconds);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(styles->isVisible()) << "the back key closes no popup of the menu";
    EXPECT_TRUE(settings->isVisible());
    ASSERT_NE(popup()->getDarkLayer(), nullptr);
    EXPECT_EQ(popup()->getDarkLayer()->getOpacity(), 0) << "the settings dim the menu already";

    // CANCEL is on top and takes the tap; the popups under it are as they were.
    harness.tapNode(popup()->getCancelButton());
    harness.advance(kPopupSeconds);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(styles->isVisible());
    EXPECT_TRUE(settings->isVisible());

    // Over the bare menu the confirmation dims the menu itself.
    styles->hide();
    harness.advance(kPopupSeconds);
    harness.tapNode(settings->getCloseButton());
    harness.advance(kPopupSeconds);
    harness.pressBack();
    harness.advance(kPopupSeconds);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_GT(popup()->getDarkLayer()->getOpacity(), 0);
}

TEST_F(QuitPopupTest, CancelClosesItAndTheAdAndTheMenuGoesOn) {
    harness.pressBack();
    harness.advance(kPopupSeconds);
    harness.tapNode(popup()->getCancelButton());
    harness.advance(kPopupSeconds);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(harness.host().callCount("hideAdInHouse"), 1);
    EXPECT_TRUE(logged("QuitPopup_Btn_No"));
    EXPECT_FALSE(engine::Director::getInstance().isEnded());
    EXPECT_NE(menu(), nullptr);
}

TEST_F(QuitPopupTest, YesWritesTheSettingsBeforeTheEnd) {
    const std::string soundKey = storage::settings::kCanPlaySoundEffect.key();
    SoundManager::getInstance()->setCanPlaySoundEffect(false);
    // Switched just now: only the settings cache holds it.
    ASSERT_NE(harness.persistedSetting(soundKey), "0");
    harness.pressBack();
    harness.advance(kPopupSeconds);
    harness.tapNode(popup()->getYesButton());
    EXPECT_EQ(harness.persistedSetting(soundKey), "0");
    EXPECT_TRUE(logged("QuitPopup_Btn_Yes"));
    harness.step();
    EXPECT_TRUE(engine::Director::getInstance().isEnded());

    // The next launch finds the switch as the player left it.
    ASSERT_TRUE(harness.reboot());
    EXPECT_FALSE(SoundManager::getInstance()->getCanPlaySoundEffect());
}

} // namespace
