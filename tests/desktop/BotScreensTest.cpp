// The bot of --autoplay through each screen it knows, on a seeded game played in game time: its
// answers to the continue offer, its pause through the HUD and the pause popup, and the taps and
// scripts its visits are made of. Each checks what the game itself recorded (analytics, settings,
// events), not only what the bot believes it did.
#include "app/ButtonScaleChild.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BotSetup.h"
#include "desktop/PauseVisitHandler.h"
#include "desktop/RestingTap.h"
#include "desktop/TapScript.h"
#include "engine/base/MoveTo.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "storage/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StatisticFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using desktop::AutoPlayer;
using desktop::BotTally;
namespace tally = desktop::tally;

// "UX" analytics actions of that name logged so far.
int countAction(const qbp_test::GameHarness& game, const std::string& action) {
    const std::string needle = "\"action\":\"" + action + "\"";
    const auto lines = game.analyticsLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("\"category\":\"UX\"") != std::string::npos &&
               line.find(needle) != std::string::npos;
    }));
}

// The bot plays `game` (`check` runs every frame too) until `done`; false if `seconds` pass first.
bool playUntil(qbp_test::GameHarness& game, AutoPlayer& bot, const std::function<bool()>& done,
               double seconds, const std::function<void()>& check = {}) {
    return game.runBot(
        bot,
        [&] {
            if (check) check();
            return done();
        },
        seconds);
}

// Two whole games with every offer answered as set: the answers reach the offer (the analytics of
// its buttons), a watched video gives the continue (a second out of moves in that game), and
// "alternate" takes turns.
TEST(BotScreens, TheContinueOfferIsAnsweredAsSet) {
    struct Case {
        const char* name;
        desktop::ContinueChoice choice;
        int accepted;
        int declined;
    };
    for (const Case& c : {Case{"accept", desktop::ContinueChoice::Accept, 2, 0},
                          Case{"decline", desktop::ContinueChoice::Decline, 0, 2},
                          Case{"alternate", desktop::ContinueChoice::Alternate, 1, 1}}) {
        SCOPED_TRACE(c.name);
        qbp_test::GameHarness game;
        ASSERT_TRUE(game.boot());
        AutoPlayer bot;
        desktop::equipBot(bot, c.choice, {});
        ASSERT_TRUE(playUntil(
            game, bot, [&] { return game.events().gameOvers().size() == 2; }, 900.0));
        const BotTally& counts = bot.getTally();
        EXPECT_EQ(counts.count(tally::kContinueAccepted), c.accepted);
        EXPECT_EQ(counts.count(tally::kContinueDeclined), c.declined);
        EXPECT_EQ(counts.count(tally::kRewardVideo), c.accepted);
        EXPECT_EQ(countAction(game, "KeepPlaying_Btn_WatchVideo"), c.accepted);
        EXPECT_EQ(countAction(game, "KeepPlaying_Btn_Close"), c.declined);
        EXPECT_EQ(game.events().outOfMoves(), 2 + c.accepted);
        // The first game's summary was replayed from; the second game has only just ended.
        EXPECT_EQ(counts.count(tally::kSummaryReplay), 1);
    }
}

// Three pauses, one a game: each through the HUD's button, the sound switched off and back on in the
// popup, then resume twice and the popup's replay on the third. No move is made while the popup is
// up, and the bot plays on after it.
TEST(BotScreens, PausesThroughTheHudSwitchesTheSoundOffAndOnThenResumesOrReplays) {
    qbp_test::GameHarness game;
    ASSERT_TRUE(game.boot());
    AutoPlayer bot;
    desktop::equipBot(bot, desktop::ContinueChoice::Decline, desktop::BotVisits{true});
    const BotTally& counts = bot.getTally();
    const auto visitsDone = [&] {
        return counts.count(tally::kPauseResumed) + counts.count(tally::kPauseReplayed);
    };
    bool soundWentOff = false;
    int movesWhenPaused = -1;
    int movesWhilePaused = 0;
    const auto watch = [&] {
        soundWentOff = soundWentOff || !SoundManager::getInstance()->getCanPlaySoundEffect();
        const auto* scene = game.scene<SceneGameplay>();
        const bool paused = scene != nullptr && scene->getPopupPause()->isVisible();
        if (paused && movesWhenPaused < 0) movesWhenPaused = game.events().movesMade();
        if (paused)
            movesWhilePaused = std::max(movesWhilePaused, game.events().movesMade() - movesWhenPaused);
        if (!paused) movesWhenPaused = -1;
    };
    ASSERT_TRUE(playUntil(
        game, bot, [&] { return visitsDone() == 3; }, 900.0, watch));
    const int startsBeforeLastMoves = game.events().gamesStarted();
    const int movesAfterPauses = game.events().movesMade();
    ASSERT_TRUE(playUntil(
        game, bot, [&] { return game.events().movesMade() > movesAfterPauses; }, 10.0));

    EXPECT_EQ(counts.count(tally::kPauseResumed), 2);
    EXPECT_EQ(counts.count(tally::kPauseReplayed), 1);
    EXPECT_EQ(counts.count(tally::kSoundSwitched), 3);
    EXPECT_EQ(counts.count(tally::kVisitGivenUp), 0);
    EXPECT_EQ(countAction(game, "GameScene_Btn_Pause"), 3);
    EXPECT_EQ(countAction(game, "Pause_Toggle_Sound"), 6);
    EXPECT_EQ(countAction(game, "Pause_Btn_Resume"), 2);
    EXPECT_EQ(countAction(game, "Pause_Btn_Replay"), 1);
    EXPECT_TRUE(soundWentOff);
    EXPECT_TRUE(SoundManager::getInstance()->getCanPlaySoundEffect());
    EXPECT_EQ(movesWhilePaused, 0);
    // One pause a game: the first two games resumed and ended, the third was replayed from the popup,
    // so four games started for two that ended.
    EXPECT_EQ(game.events().gameOvers().size(), 2u);
    EXPECT_EQ(startsBeforeLastMoves, 4);
}

// The bot's taps as small pieces, on buttons of the test's own over the game screen.
class BotTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        touches = {[this](const engine::Vec2& p) { game.touchDown(p); },
                   [this](const engine::Vec2& p) { game.touchMove(p); },
                   [this](const engine::Vec2& p) { game.touchUp(p); }, [this] { game.pressBack(); }};
    }
    ButtonScaleChild* addButton(const std::string& name, const engine::Vec2& at,
                                std::function<void()> onClick) {
        ButtonScaleChild* button = Util::createButton(
            "btn_pause_new", "", "", at, 1.0f, [onClick = std::move(onClick)](engine::Ref*) { onClick(); });
        button->setName(name);
        game.runningScene()->addChild(button, 100);
        return button;
    }
    // Runs `tick` each frame until it says to stop; false if `seconds` pass first.
    bool run(const std::function<bool(float)>& tick, double seconds) {
        return game.advanceUntil([&] { return tick(static_cast<float>(game.driver().getTimeStep())); },
                                 seconds);
    }

    qbp_test::GameHarness game;
    desktop::BotTouches touches;
};

// A button that slides in is tapped only once it has come to rest, on the spot where it rests.
TEST_F(BotTapTest, ATapWaitsForItsNodeToStandStill) {
    int clicks = 0;
    double clickedAt = -1;
    ButtonScaleChild* button = addButton("btn_sliding", {100, 300}, [&] {
        ++clicks;
        clickedAt = game.driver().getTime();
    });
    const double start = game.driver().getTime();
    button->runAction(engine::MoveTo::create(1.0f, {320, 600}));
    desktop::RestingTap tap("btn_sliding");
    ASSERT_TRUE(run(
        [&](float dt) {
            return tap.update(*game.runningScene(), dt, touches) == desktop::RestingTap::Result::Tapped;
        },
        5.0));
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(clickedAt - start, 1.0 + desktop::RestingTap::kRestSeconds);
    EXPECT_LT(clickedAt - start, 1.0 + desktop::RestingTap::kRestSeconds + 0.1);
}

// A script taps its steps in order and gives up, with the finger up, when a screen never comes.
TEST_F(BotTapTest, AScriptTapsInOrderAndGivesUpWhenItsNextNodeNeverShows) {
    std::string clicked;
    addButton("btn_first", {200, 500}, [&] { clicked += "first "; });
    addButton("btn_second", {440, 500}, [&] { clicked += "second "; });
    desktop::TapScript script;
    script.start({"btn_second", "btn_first", "btn_never"});
    desktop::TapScript::Result result = desktop::TapScript::Result::Running;
    double gaveUpAt = 0;
    ASSERT_TRUE(run(
        [&](float dt) {
            result = script.update(*game.runningScene(), dt, touches);
            gaveUpAt = game.driver().getTime();
            return result != desktop::TapScript::Result::Running;
        },
        desktop::TapScript::kStepSeconds + 5.0));
    EXPECT_EQ(result, desktop::TapScript::Result::GivenUp);
    EXPECT_EQ(clicked, "second first ");
    EXPECT_FALSE(script.isRunning());
    // Nothing is left pressed: a later tap on the first button is a click of its own.
    game.tapNode(game.findByName("btn_first"));
    game.step();
    EXPECT_EQ(clicked, "second first first ");
}

// Two visits between games: after the first game the pause popup's home button leads to the menu,
// the statistics screen (the day's challenge just won, so the gift popup first, then the three tabs
// and back), the quit confirmation (the back key, then CANCEL), the settings and the block style popup (a
// style chosen), then the tutorial replay, which hands back to the game; after the second the settings are
// closed and play returns to the saved game, with the style won now chosen. No visit is given up and the bot
// plays on each time.
TEST(BotScreens, VisitsTheMenuStatisticsAndSettingsBetweenGamesAndComesBackToPlay) {
    qbp_test::GameHarness game;
    ASSERT_TRUE(game.boot());
    struct FixedClock {
        FixedClock() { qbp_test::fixStatisticClock(); }
        ~FixedClock() { qbp_test::releaseStatisticClock(); }
    } clock;
    qbp_test::setChallenge(100, 150, 0); // won on the first visit
    AutoPlayer bot;
    desktop::equipBot(bot, desktop::ContinueChoice::Decline, desktop::BotVisits{false, true});
    const BotTally& counts = bot.getTally();
    ASSERT_TRUE(playUntil(
        game, bot, [&] { return counts.count(tally::kMenuPlay) == 1; }, 900.0));
    const auto scoreBack = game.events().score();
    const int movesBack = game.events().movesMade();
    ASSERT_TRUE(playUntil(
        game, bot, [&] { return game.events().movesMade() > movesBack; }, 10.0));

    EXPECT_EQ(counts.count(tally::kVisitGivenUp), 0);
    EXPECT_EQ(counts.count(tally::kMainMenu), 4); // in from the pause popup and back from statistics
    EXPECT_EQ(counts.count(tally::kStatistics), 2);
    EXPECT_EQ(counts.count(tally::kStatisticTab), 6);
    EXPECT_EQ(counts.count(tally::kQuitConfirmation), 2);
    EXPECT_EQ(counts.count(tally::kSettings), 2);
    EXPECT_EQ(counts.count(tally::kBlockStyleChosen), 2);
    EXPECT_EQ(counts.count(tally::kTutorialReplay), 1);
    EXPECT_EQ(game.events().gameOvers().size(), 2u);
    const auto& scenes = game.events().scenes();
    const auto seen = [&](SceneType type) { return std::count(scenes.begin(), scenes.end(), type); };
    EXPECT_EQ(seen(SceneType::kSceneMainMenu), 4);
    EXPECT_EQ(seen(SceneType::kSceneStatistic), 2);
    EXPECT_EQ(seen(SceneType::kSceneTutorial), 1);
    EXPECT_EQ(counts.count(tally::kGiftOpened), 1);
    const auto owned = storage::GameManager::getInstance()->getCellUnlocked();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(storage::GameManager::getInstance()->getCellSelected(),
              *std::max_element(owned.begin(), owned.end()));
    // Play resumed the game the home button left: the first move after it adds to that score.
    ASSERT_TRUE(scoreBack.has_value());
    EXPECT_GT(*game.events().score(), *scoreBack);
}

} // namespace
