/*
 * Drives the pause menu inside a booted game and checks what its buttons, toggles and the back key
 * cause. Input goes in as taps, touches and back presses; results are read from the stored
 * settings, the record of played sounds, the counts of host calls, and the HUD and table. SetUp
 * boots the game before each test, and openPause brings the menu to rest, so later taps don't land
 * in the middle of its opening. Tests advance the game's time themselves, so a check placed before
 * an advance looks at the immediate effect and one after it at the settled state.
 */
#include "tests/game/GameScreenFixture.h"
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "app/ToggleButton.h"
#include "board/BoardCom.h"
#include "core/TableMatrix.h"
#include "engine/base/Director.h"
#include "popups/PopupPause.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

namespace {

using PopupFixture = gametest::GameScreenFixture;

class PausePopupTest : public PopupFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.boot());
        m_game.advance(1.5);
    }
    PopupPause* pause() const { return scene()->getPopupPause(); }
    // Through the HUD's pause button, then the show animation runs out.
    void openPause() {
        tap(hud()->getPauseButton());
        m_game.advance(0.5);
        // ASSERT macros return from the function they stand in, so this helper has to stay void,
        // and a failure here ends the helper but not the calling test.
        ASSERT_TRUE(pause()->isVisible());
        ASSERT_FALSE(pause()->isShowing());
    }
    // Tells what is sounding at this moment. countPlays differs: it still counts an effect that
    // has since been stopped.
    bool playing(const std::string& path) {
        const auto paths = m_game.audio().getPlayingPaths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
};

TEST_F(PausePopupTest, ReplayKeepsTheRunningScoreAsTheBestOnlyWhenItIsHigher) {
    struct Case {
        const char* name;
        long running;
        const char* bestAfter;
    };
    // Both cases run in the same booted game, so the best is put back to 800 each time; otherwise
    // the 900 kept by the first case would still be there for the second.
    for (const Case& c : {Case{"900 over 800", 900, "900"}, Case{"700 under 800", 700, "800"}}) {
        SCOPED_TRACE(c.name);
        auto* store = storage::UserDefaultEnc::getInstance();
        store->setStringForKey("hs", "800");
        hud()->setCurrentScore(c.running);
        // A non-zero stored score makes the "0" expected below proof that the replay wrote it.
        store->setStringForKey("key_current_score", std::to_string(c.running));
        openPause();
        tap(pause()->getReplayButton());
        // Checked before time advances: the best must be stored by the tap itself, not when the
        // menu has finished closing.
        EXPECT_EQ(m_game.setting("hs"), c.bestAfter);
        m_game.advance(1.0);
        EXPECT_FALSE(pause()->isVisible());
        EXPECT_EQ(hud()->getCurrentScore(), 0) << "a new game has started";
        EXPECT_EQ(m_game.setting("key_current_score"), "0");
    }
    // Totals over both cases, one replay sound each.
    EXPECT_EQ(m_game.audio().countPlays("sound/replay.mp3"), 2u);
    EXPECT_EQ(m_game.host().callCount("submitScore"), 0) << "an abandoned game is not submitted";
}

TEST_F(PausePopupTest, HomeLeavesForTheMenuWithTheGameKeptAndTheMenusPlayResumesIt) {
    ASSERT_TRUE(m_game.botPlays(2));
    m_game.advance(1.5);
    // A copy, not a reference, since the scene is replaced by the menu and built up again before
    // the comparison.
    const core::TableMatrix board = *table()->getBoard()->getMatrix();
    const long score = hud()->getCurrentScore();
    // With a score of 0, a fresh game could pass for the resumed one.
    ASSERT_GT(score, 0);
    const std::string best = m_game.setting("hs");

    openPause();
    // Counted after the menu is open, so that only the home button's click makes the difference.
    const std::size_t clicks = m_game.audio().countPlays("sound/buttonclick.mp3");
    tap(pause()->getHomeButton());
    EXPECT_EQ(m_game.audio().countPlays("sound/buttonclick.mp3"), clicks + 1);
    m_game.advance(1.0);
    auto* menu = m_game.scene<SceneMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_game.setting("hs"), best) << "a game left for the menu is not over";
    EXPECT_EQ(m_game.setting("key_current_score"), std::to_string(score));
    EXPECT_EQ(m_game.host().callCount("submitScore"), 0);

    tap(menu->getLayerMainMenu()->getPlayButton());
    m_game.advance(1.5);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(*table()->getBoard()->getMatrix(), board);
    EXPECT_EQ(hud()->getCurrentScore(), score);
}

TEST_F(PausePopupTest, SwitchingSoundOffStopsEveryEffectTheClickOfThatTouchIncluded) {
    openPause();
    const std::size_t clicksBefore = m_game.audio().countPlays("sound/buttonclick.mp3");
    tap(pause()->getSoundToggle());
    EXPECT_EQ(m_game.audio().countPlays("sound/buttonclick.mp3"), clicksBefore + 1) << "the click played";
    EXPECT_FALSE(playing("sound/buttonclick.mp3")) << "and was stopped with the rest";
    EXPECT_TRUE(SoundManager::getInstance()->getPlayingEffects().empty());
    EXPECT_FALSE(SoundManager::getInstance()->getCanPlaySoundEffect());
    EXPECT_FALSE(pause()->getSoundToggle()->isToggle());
    EXPECT_TRUE(playing(SoundManager::kMusicFile)) << "the music plays on";

    // Opened again, the toggle shows the setting, whoever changed it.
    tap(pause()->getResumeButton());
    m_game.advance(0.6);
    // Changed while the menu is closed and without its toggle, so the toggle can only be right if
    // it is brought up to date on opening.
    SoundManager::getInstance()->setCanPlaySoundEffect(true);
    openPause();
    EXPECT_TRUE(pause()->getSoundToggle()->isToggle());
}

TEST_F(PausePopupTest, MusicAndNotificationTogglesSwitchTheirSettings) {
    openPause();
    tap(pause()->getMusicToggle());
    EXPECT_FALSE(playing(SoundManager::kMusicFile));
    tap(pause()->getMusicToggle());
    EXPECT_TRUE(playing(SoundManager::kMusicFile));
    // The starting value is read, not assumed; the tap only has to flip it.
    const bool notifications = m_game.host().store().getNotificationsEnabled();
    tap(pause()->getNotiToggle());
    EXPECT_NE(m_game.host().store().getNotificationsEnabled(), notifications);
    tap(pause()->getShareButton());
    EXPECT_EQ(m_game.host().callCount("showShareDialog"), 1);
    EXPECT_EQ(count("PopupPause_Btn_Share"), 1);
}

TEST_F(PausePopupTest, TheBackKeyOpensAndClosesThePauseMenu) {
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_TRUE(pause()->isVisible());
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_FALSE(pause()->isVisible());
    EXPECT_EQ(pause()->getOpacity(), 0);
}

// The back key while a finger holds a block opens nothing (the HUD's pause button is off then too);
// once the block is let go the key opens the pause menu again.
TEST_F(PausePopupTest, TheBackKeyWhileABlockIsHeldOpensNoPauseMenu) {
    const engine::Vec2 slot = layer()->slotCentre(0);
    m_game.touchDown(slot);
    m_game.advance(0.1);
    m_game.touchMove(slot + engine::Vec2{0.0f, 200.0f});
    m_game.step();
    // Makes sure the back key below is pressed during a real drag.
    ASSERT_NE(table()->getDraggedNode(), nullptr);
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_FALSE(pause()->isVisible());
    m_game.touchUp(slot);
    m_game.advance(0.5);
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_TRUE(pause()->isVisible());
}

TEST_F(PausePopupTest, WhileOpenTheBoardBelowGetsNoTouch) {
    openPause();
    const engine::Vec2 slot = layer()->slotCentre(0);
    m_game.touchDown(slot);
    m_game.advance(0.1);
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    m_game.touchUp(slot);
    m_game.step();
}

// A second tap while a popup animates neither shows it twice nor leaves it half shown.
TEST_F(PausePopupTest, SecondTapsDuringTheAnimationsLeaveThePopupWhole) {
    int shown = 0;
    int hidden = 0;
    auto listen = [&] {
        pause()->addPopupEventListener(
            [&](BasePopup*, PopupStateType state) { (state == kPopupStateShown ? shown : hidden)++; });
    };
    listen();
    tap(hud()->getPauseButton());
    m_game.advance(0.1);
    tap(hud()->getPauseButton()); // under the dark layer now: it never reaches the button
    m_game.pressBack();           // the back key closes what is opening
    m_game.advance(0.05);
    m_game.pressBack();
    m_game.advance(1.0);
    // Shown is reported once although the back key arrives during the opening, and the second back
    // press neither adds a hide nor opens the menu again.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(pause()->isVisible());
    EXPECT_FALSE(pause()->isShowing());

    // Resume pressed twice while it closes: one hide.
    openPause();
    // Listening starts after the menu has opened, so only the hide is counted. The total going
    // from 1 to 2 also shows that the first listener no longer fires: with both active, one hide
    // would bring it to 3.
    listen();
    tap(pause()->getResumeButton());
    tap(pause()->getResumeButton());
    m_game.advance(1.0);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(count("Pause_Btn_Resume"), 1);
    EXPECT_FALSE(pause()->isVisible());

    // Opened again, it grows back to its full size and opacity.
    openPause();
    // Earlier rounds cut the animations short, so a scale or opacity left over from them would
    // show here.
    EXPECT_FLOAT_EQ(pause()->getScale(), 1.0f);
    EXPECT_EQ(pause()->getOpacity(), 255);
}

} // namespace
