/*
 * Plays the game screen through the harness and judges it by its effects: HUD values, stored
 * settings, sound files played, nodes found by name, analytics lines and calls to the host. The
 * fixture boots a fresh game and waits for its opening animations, so its tests start from a quiet
 * screen with a score of 0. Tests that need a saved game or a special host build their own
 * harness, because both must be in place before the boot. Time passes only when a test advances
 * it, so each wait is there to let an animation or a delayed step finish.
 */
#include "app/ButtonScaleChild.h"
#include "app/LayerLeaf.h"
#include "app/SoundManager.h"
#include "board/BoardCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "desktop/AutoPlayer.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "engine/base/Singleton.h"
#include "storage/StatisticData.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The accessors look up the running scene on each call instead of keeping pointers, so they still
// work after a reboot has replaced the scene.
class GameplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests needn't check
        // again that the boot succeeded.
        ASSERT_TRUE(harness.boot());
        settle();
    }
    // Lets the start-up animations (slide-in, deal) finish.
    void settle() { harness.advance(1.5); }
    SceneGameplay* scene() { return harness.scene<SceneGameplay>(); }
    LayerGameplayUI* hud() { return scene()->getHud(); }
    TableCom* table() { return scene()->getGameLayer()->getTable(); }
    // The board as text can be compared by value after a restart, when the matrix it was read from
    // is gone.
    std::string boardText() {
        return core::TableMatrix::convertMatrixToString(table()->getBoard()->getMatrix()->getRows());
    }
    // Counts from the start of the harness, not from the last call; a test that repeats a sound
    // has to compare before and after.
    std::size_t plays(const std::string& path) { return harness.audio().countPlays(path); }

    // Lets the bot make `moves` moves through the touch path.
    void botPlays(int moves) {
        ASSERT_TRUE(harness.botPlays(moves));
        harness.advance(1.0);
    }

    qbp_test::GameHarness harness;
};

TEST_F(GameplayTest, BootShowsTheGameWithItsHudAndMusic) {
    ASSERT_NE(scene(), nullptr);
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->getCurrentScore(), 0);
    EXPECT_EQ(hud()->getHighestScore(), 0);
    EXPECT_EQ(table()->getBlocks().size(), 3u);
    EXPECT_EQ(plays("sound/gameStart.mp3"), 1u);
    const auto playing = harness.audio().getPlayingPaths();
    EXPECT_NE(std::find(playing.begin(), playing.end(), "sound/bird_chirping_jungle.mp3"), playing.end());
    EXPECT_EQ(engine::Director::getInstance().getWindowTitle(), "Quill Block Puzzle");
    // The HUD panel is back at its place under the top of the screen.
    EXPECT_FLOAT_EQ(hud()->getPanel()->getPositionY(), 1136 - 120);
}

TEST_F(GameplayTest, TheBotPlaysAndTheGameComesBackAfterARestart) {
    botPlays(4);
    const long score = hud()->getCurrentScore();
    EXPECT_GE(score, 4); // every placed cell scores
    // The score is already in the settings after the moves, without a game over or a trip to the
    // background; the restart below picks it up from there.
    EXPECT_EQ(harness.setting("key_current_score"), std::to_string(score));
    EXPECT_EQ(hud()->getBestLabel()->getString(), "0") << "the best shown is the one before this game";
    EXPECT_EQ(plays("sound/tile_pop.mp3"), 4u);
    const std::string board = boardText();

    ASSERT_TRUE(harness.reboot());
    settle();
    EXPECT_EQ(hud()->getCurrentScore(), score);
    EXPECT_EQ(boardText(), board);
}

TEST_F(GameplayTest, ThePauseButtonIgnoresTouchesWhileABlockIsDragged) {
    // The bot's choice serves only to find a slot that holds a block; where it would drop that
    // block doesn't matter here.
    const auto move = desktop::AutoPlayer::chooseMove(*table());
    ASSERT_TRUE(move);
    BlockCom* block = table()->getBlocks()[static_cast<std::size_t>(move->slot)];
    // A block's start position is relative to the holder node, while touches use world
    // coordinates, hence the conversion.
    const engine::Vec2 slot = table()->getHolderNode()->convertToWorldSpace(
        block->getStartPosOwner() + block->getRenderer()->getPosition());
    harness.touchDown(slot);
    // Checked before any time passes: the touch itself must switch the button off, not a later
    // frame.
    EXPECT_FALSE(hud()->getPauseButton()->isTouchEnabled());
    harness.advance(0.2);
    // Letting go where the drag began makes no move, yet the button must come back all the same.
    harness.touchUp(slot);
    EXPECT_TRUE(hud()->getPauseButton()->isTouchEnabled());
}

TEST_F(GameplayTest, TheNewBestEffectFiresOnceWhenTheScorePassesAPositiveBest) {
    // One increase of the score. The effect is due when the best is above 0, the score was not yet
    // past it and the new score is: 50 + 100 passes 100, while 90 + 10 only equals it.
    struct Step {
        long best;
        long from;
        int delta;
        bool fires;
    };
    const Step steps[] = {
        {100, 90, 10, false},  // reaches the best, does not pass it
        {100, 100, 10, true},  // passes it
        {100, 110, 10, false}, // already above
        {100, 50, 100, true},  // jumps over it in one increase
        {100, 100, 0, false},  // nothing added
        {0, 0, 500, false},    // no best yet
        {0, 500, 10, false},
    };
    for (const Step& s : steps) {
        // Both values are set afresh for each row, so no case depends on the score the previous
        // one left.
        hud()->setHighestScore(s.best);
        hud()->setCurrentScore(s.from);
        const std::size_t before = plays("sound/new_highscore.mp3");
        EXPECT_EQ(hud()->increaseCurrentScore(s.delta), s.from + s.delta);
        EXPECT_EQ(plays("sound/new_highscore.mp3") - before, s.fires ? 1u : 0u) << s.best << " " << s.from;
        EXPECT_EQ(harness.findByName("txt_newscore") != nullptr, s.fires) << s.best << " " << s.from;
        EXPECT_EQ(hud()->getHighestScore(), s.best) << "the effect measures against the earlier best";
        // The panel keeps the earlier best while the score passes it; the effect is what tells.
        EXPECT_EQ(hud()->getBestLabel()->getString(), std::to_string(s.best));
        // Without this wait the banner of one case would still be found by name in the next and
        // spoil its check.
        harness.advance(2.0);                        // the banner goes away
        EXPECT_EQ(harness.findByName("txt_newscore"), nullptr);
    }
}

TEST_F(GameplayTest, PraiseTextsAppearForSeveralLinesAndStayOnScreen) {
    const float window = engine::Director::getInstance().getWinSize().width;
    // The second argument is the number of lines cleared: one earns no text, two say well done and
    // six amazing.
    scene()->showTextEffectClearLines({300, 600}, 1, 0);
    EXPECT_EQ(harness.findByName("txt_welldone"), nullptr);

    engine::Sprite* right = scene()->showTextEffectClearLines({window, 600}, 2, 0);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getName(), "txt_welldone");
    // Asked for at the very edge of the window, the text is moved in by half its width, so its
    // right border just touches the edge.
    EXPECT_FLOAT_EQ(right->getPositionX(), window - right->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(right->getPositionY(), 600);
    EXPECT_EQ(plays("sound/voice_well_done.mp3"), 1u);

    engine::Sprite* left = scene()->showTextEffectClearLines({0, 500}, 6, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getName(), "txt_amazing");
    // On the left the text keeps a further 20 units from the edge, unlike on the right.
    EXPECT_FLOAT_EQ(left->getPositionX(), left->getContentSize().width / 2 + 20);
    EXPECT_EQ(plays("sound/voice_amazing.mp3"), 1u);

    harness.advance(1.5); // the texts pop, hold and vanish
    EXPECT_EQ(harness.findByName("txt_welldone"), nullptr);
    EXPECT_EQ(harness.findByName("txt_amazing"), nullptr);
}

TEST_F(GameplayTest, TheBackKeyOnlyClicksWhileThereIsNoPausePopup) {
    harness.pressBack();
    harness.step();
    EXPECT_EQ(plays("sound/buttonclick.mp3"), 1u);
    EXPECT_EQ(harness.scene<SceneGameplay>(), scene());
    // Another key must not click, so the count stays at the 1 left by the back key.
    harness.driver().pressKey(engine::KeyCode::Space);
    EXPECT_EQ(plays("sound/buttonclick.mp3"), 1u);
}

TEST_F(GameplayTest, ThePauseButtonClicksAndIsReportedToAnalytics) {
    harness.tapNode(hud()->getPauseButton());
    EXPECT_EQ(plays("sound/buttonclick.mp3"), 1u);
    const auto lines = harness.analyticsLines();
    // Exactly one line also means that the boot logged nothing. It has to be a fatal check, since
    // front() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("GameScene_Btn_Pause"), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("UX"), std::string::npos) << lines.front();
}

TEST_F(GameplayTest, TheLeavesFrameTheScreen) {
    auto* leaves = harness.find<LayerLeaf>();
    ASSERT_NE(leaves, nullptr);
    ASSERT_EQ(leaves->getChildrenCount(), 3u);
    const float W = engine::Director::getInstance().getVisibleSize().width;
    const float H = engine::Director::getInstance().getVisibleSize().height;
    // The leaves are told apart by their order among the children, so adding them in another order
    // breaks this test.
    auto* top = leaves->getChildren()[0];
    auto* left = leaves->getChildren()[1];
    auto* right = leaves->getChildren()[2];
    EXPECT_FLOAT_EQ(top->getPositionX(), W / 2);
    EXPECT_FLOAT_EQ(top->getPositionY() + top->getContentSize().height / 2, H);
    EXPECT_FLOAT_EQ(top->getScaleX(), 1.15f);
    // Positions are those of the centres. The right border of the left leaf and the left border of
    // the right one both lie at W / 2, so the two meet in the middle of the screen.
    EXPECT_FLOAT_EQ(left->getPositionX() + left->getContentSize().width / 2, W / 2);
    EXPECT_FLOAT_EQ(left->getPositionY() - left->getContentSize().height / 2, 0);
    EXPECT_FLOAT_EQ(right->getPositionX() - right->getContentSize().width / 2, W / 2);
    EXPECT_FLOAT_EQ(right->getScaleX(), 1.0f);
}

TEST_F(GameplayTest, GameOverRecordsTheBestScoreTheDayAndTheLeaderboard) {
    // Signing in must come before the game over, as a score is handed to the host only for a
    // signed-in player.
    harness.host().signIn();
    hud()->setCurrentScore(350);
    scene()->eventGameOver(nullptr);
    EXPECT_TRUE(scene()->isGameOver());
    EXPECT_EQ(plays("sound/gameover.mp3"), 1u);
    EXPECT_EQ(harness.setting("hs"), "350");
    EXPECT_EQ(engine::Singleton<storage::StatisticData>::getInstance()->todayScore(), 350);
    EXPECT_EQ(harness.host().callCount("submitScore"), 1);

    // A lower score keeps the best but still counts for the day.
    harness.advance(3.0);
    // Starts another game on the same scene, so that a second game over can be recorded on the
    // same day.
    scene()->replaceGame(false);
    hud()->setCurrentScore(100);
    scene()->eventGameOver(nullptr);
    EXPECT_EQ(harness.setting("hs"), "350");
    // The day's score is a sum, 350 + 100, whereas the best is a maximum and stays at 350.
    EXPECT_EQ(engine::Singleton<storage::StatisticData>::getInstance()->todayScore(), 450);
}

// A saved game whose four bottom rows are full but for their last position, and a four-cell bar.
TEST(GameplayLineClear, FourLinesAtOnceScoreShowAndSayFantastic) {
    qbp_test::GameHarness harness;
    auto board = core::createBoardMatrixForDefaultBoard();
    // Columns 0 to 6 are filled and column 7 stays open in four rows, so the upright bar completes
    // the four of them with one drop. The cell codes vary from 2 to 7.
    for (int row = core::kDefaultBoardFirstRow; row < core::kDefaultBoardFirstRow + 4; ++row) {
        for (int col = 0; col < 7; ++col)
            board->set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
    }
    auto bar = core::createTableMatrixForBlock(static_cast<core::BlockDefaulType>(9),
                                               static_cast<core::CellColorType>(3), 0, 0);
    harness.storeSavedGame(*board, {bar.get(), nullptr, nullptr}, 30);
    ASSERT_TRUE(harness.boot());
    harness.advance(1.5);
    auto* scene = harness.scene<SceneGameplay>();
    EXPECT_EQ(scene->getHud()->getCurrentScore(), 30);

    ASSERT_TRUE(harness.botPlays(1, 10.0));
    harness.step();
    // 30 from the saved game, 40 for the four lines and 4 for the cells of the bar make 74.
    EXPECT_EQ(scene->getHud()->getCurrentScore(), 30 + 40 + 4);
    EXPECT_EQ(harness.setting("key_current_score"), "74");
    EXPECT_NE(harness.findByName("txt_fantastic"), nullptr);
    EXPECT_EQ(harness.audio().countPlays("sound/voice_fantastic.mp3"), 1u);
}

// The coin toss is an argument, so both outcomes can be tested without chance. A first best of 500
// or more asks regardless of coin and earlier rating; otherwise an existing best must be beaten,
// the coin must show 1 and the player must not have rated yet.
TEST(GameOverRating, AsksAfterAFirstBigScoreOrOnHalfTheNewBestsUntilRated) {
    struct Case {
        long score;
        long oldBest;
        int coin;
        bool clickedRate;
        bool asks;
    };
    const Case cases[] = {
        {500, 0, 0, false, true},    // first best of 500: always
        {500, 0, 0, true, true},     // ... whether or not the player rated before
        {499, 0, 1, false, false},   // a first best below 500: never
        {350, 300, 1, false, true},  // beats the best, heads
        {350, 300, 0, false, false}, // tails
        {350, 300, 1, true, false},  // already rated
        {300, 300, 1, false, false}, // only equals the best
        {200, 300, 1, false, false}, // below the best
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneGameplay::shouldAskForRating(c.score, c.oldBest, c.coin, c.clickedRate), c.asks)
            << c.score << " " << c.oldBest << " " << c.coin << " " << c.clickedRate;
    }
}

// The fixture's player is not signed in, so the finished game must not reach the host.
TEST_F(GameplayTest, NoSignInNoLeaderboard) {
    hud()->setCurrentScore(40);
    scene()->eventGameOver(nullptr);
    EXPECT_EQ(harness.host().callCount("submitScore"), 0);
}

TEST(GameplayHost, AHostWithoutTheSignInQuestionGetsNoScore) {
    qbp_test::HarnessOptions options;
    options.signedIn = true;
    // Takes away the host's answer to the sign-in question, a method without arguments that
    // returns a boolean. The player is signed in, but the game can't find out and has to treat
    // that as a no.
    options.configureHost = [](DesktopHost& host) { host.handlers().remove("isSignedIn", "()Z"); };
    qbp_test::GameHarness harness(options);
    ASSERT_TRUE(harness.boot());
    harness.advance(1.5);
    auto* scene = harness.scene<SceneGameplay>();
    scene->getHud()->setCurrentScore(90);
    scene->eventGameOver(nullptr);
    EXPECT_EQ(harness.host().callCount("submitScore"), 0);
    // The best score is still stored locally; only the submission depends on the host.
    EXPECT_EQ(harness.setting("hs"), "90");
}

TEST_F(GameplayTest, BackgroundAndBackTwiceKeepsTheSoundSwitches) {
    // The second round starts from whatever the first left behind, so a pause that is not fully
    // undone shows up here.
    for (int i = 0; i < 2; ++i) {
        harness.enterBackground();
        EXPECT_TRUE(harness.audio().isPaused());
        EXPECT_FALSE(engine::Director::getInstance().isAnimationRunning());
        harness.enterForeground();
        EXPECT_FALSE(harness.audio().isPaused());
        EXPECT_TRUE(engine::Director::getInstance().isAnimationRunning());
    }
    // Pausing the audio must not be done through the player's own sound switches, or they would
    // come back changed.
    EXPECT_TRUE(SoundManager::getInstance()->getCanPlayBackgroundMusic());
    EXPECT_TRUE(SoundManager::getInstance()->getCanPlaySoundEffect());
}

TEST_F(GameplayTest, GoingToTheBackgroundWritesTheSettingsOut) {
    hud()->increaseCurrentScore(7);
    scene()->onIncreaseScoreV2(0, 7, {});
    // The new score is so far only in memory. Without this check the equality below would also
    // hold if the settings had been written at once, and would say nothing about the background.
    EXPECT_NE(harness.persistedSetting("key_current_score"), harness.setting("key_current_score"));
    harness.enterBackground();
    EXPECT_EQ(harness.persistedSetting("key_current_score"), harness.setting("key_current_score"));
}

} // namespace
