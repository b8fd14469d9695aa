// The quit confirmation of the main menu through the harness and the touch path: the back key opens
// it (and, while it shows, only clicks) once the menu's own popups are closed, the topmost first;
// CANCEL closes it, YES writes the settings before the end.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/PopupConfirmQuit.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/Director.h"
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

TEST_F(QuitPopupTest, TheBackKeyClosesTheStylePopupThenTheSettingsAndOnlyThenAsksToQuit) {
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

    // Each press clicks and closes one popup, the topmost; the quit confirmation waits for the bare menu.
    const struct {
        bool styles, settings, quit;
    } afterPress[] = {{false, true, false}, {false, false, false}, {false, false, true}};
    for (std::size_t press = 0; press < std::size(afterPress); ++press) {
        harness.pressBack();
        harness.advance(kPopupSeconds);
        EXPECT_EQ(clicks(), clicksBefore + press + 1) << press;
        EXPECT_EQ(styles->isVisible(), afterPress[press].styles) << press;
        EXPECT_EQ(settings->isVisible(), afterPress[press].settings) << press;
        EXPECT_EQ(popup()->isVisible(), afterPress[press].quit) << press;
    }

    // A press while the settings are still on their way out is spent on them.
    harness.tapNode(popup()->getCancelButton());
    harness.advance(kPopupSeconds);
    harness.tapNode(menu()->getLayerMainMenu()->getSettingButton());
    harness.advance(kPopupSeconds);
    harness.pressBack();
    harness.pressBack();
    harness.advance(kPopupSeconds);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_FALSE(popup()->isVisible());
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
