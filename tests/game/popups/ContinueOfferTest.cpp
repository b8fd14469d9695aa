#include "tests/game/GameScreenFixture.h"
#include "app/ButtonScaleChild.h"
#include "desktop/RewardVideoScreen.h"
#include "engine/render/Label.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupWatchVideo.h"
#include "engine/base/Singleton.h"
#include "storage/GameSettings.h"
#include "storage/StatisticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using PopupFixture = gametest::GameScreenFixture;

// A node that says when it is deleted.
class DeletionWitness : public engine::Node {
public:
    bool init(std::shared_ptr<bool> deleted) {
        m_deleted = std::move(deleted);
        return engine::Node::init();
    }
    ~DeletionWitness() override { *m_deleted = true; }

private:
    std::shared_ptr<bool> m_deleted;
};

class ContinueOfferTest : public PopupFixture {
protected:
    PopupWatchVideo* offer() const { return scene()->getPopupWatchVideo(); }
    std::string countdown() const { return offer()->getCountdownLabel()->getString(); }
    bool clockPlaying() {
        const auto playing = m_game.audio().getPlayingPaths();
        return std::find(playing.begin(), playing.end(), "sound/clock_ticking.mp3") != playing.end();
    }
    // Out of moves with the offer fully shown.
    void openOffer(RewardVideoMode video) {
        bootOneDropFromOutOfMoves(video);
        runOutOfMoves();
        m_game.advance(0.5);
        ASSERT_TRUE(offer()->isVisible());
        ASSERT_FALSE(offer()->isShowing());
    }
    // The board greys, the game ends and the summary comes up.
    void expectGameEnds() {
        EXPECT_TRUE(layer()->isGraying());
        m_game.advance(1.6 + 0.6);
        EXPECT_TRUE(scene()->isGameOver());
        EXPECT_TRUE(scene()->getPopupOutOfMove()->isVisible());
        EXPECT_FALSE(offer()->isVisible());
        EXPECT_FALSE(clockPlaying());
    }
};

TEST_F(ContinueOfferTest, OutOfMovesOffersTheContinueWithTheClockTicking) {
    openOffer(RewardVideoMode::Completed);
    EXPECT_EQ(countdown(), "5");
    EXPECT_TRUE(clockPlaying());
    EXPECT_FALSE(layer()->isGraying()) << "the board greys only once the offer is turned down";
    EXPECT_FALSE(scene()->isGameOver());
    // The back key opens no pause menu beneath the offer.
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_FALSE(scene()->getPopupPause()->isVisible());
    EXPECT_TRUE(offer()->isVisible());
}

// Declining, running out of time and a video closed early all end the game the same way; only the
// first two record the close.
TEST_F(ContinueOfferTest, DeclineTimeoutAndAnIncompleteVideoEndTheGame) {
    struct Case {
        const char* name;
        RewardVideoMode video;
        enum { Decline, Wait, Watch } how;
        int closes;
        int watches;
    };
    for (const Case& c : {Case{"decline", RewardVideoMode::Completed, Case::Decline, 1, 0},
                          Case{"timeout", RewardVideoMode::Completed, Case::Wait, 1, 0},
                          Case{"incomplete video", RewardVideoMode::NotCompleted, Case::Watch, 0, 1}}) {
        SCOPED_TRACE(c.name);
        m_game.shutdown();
        openOffer(c.video);
        const int closesBefore = count("KeepPlaying_Btn_Close");
        const int watchesBefore = count("KeepPlaying_Btn_WatchVideo");
        if (c.how == Case::Decline) tap(offer()->getDeclineButton());
        if (c.how == Case::Wait) m_game.advance(5.0);
        if (c.how == Case::Watch) {
            tap(offer()->getWatchButton());
            // The video screen closes early by itself; then the 0.1 s check hears "not completed".
            ASSERT_TRUE(m_game.advanceUntil([&] { return layer()->isGraying(); }, 5.0));
        }
        expectGameEnds();
        EXPECT_EQ(count("KeepPlaying_Btn_Close") - closesBefore, c.closes);
        EXPECT_EQ(count("KeepPlaying_Btn_WatchVideo") - watchesBefore, c.watches);
        EXPECT_EQ(m_game.setting("isWVD"), "");
    }
}

TEST_F(ContinueOfferTest, AWatchedVideoDealsASingleCellAndTheGameGoesOn) {
    openOffer(RewardVideoMode::Completed);
    tap(offer()->getWatchButton());
    EXPECT_FALSE(clockPlaying());
    auto* screen = m_game.findByName(RewardVideoScreen::kName);
    ASSERT_NE(screen, nullptr) << "the desktop's video screen covers the game";
    // The game stands still under the video: the 0.1 s check waits for its end.
    m_game.advance(1.0);
    EXPECT_EQ(m_game.host().callCount("isRewardVideoCompleted"), 0);
    EXPECT_NE(m_game.findByName(RewardVideoScreen::kName), nullptr);
    ASSERT_TRUE(m_game.advanceUntil([&] { return m_game.findByName(RewardVideoScreen::kName) == nullptr; }, 2.0));
    // The check is 0.1 s of game time after the tap, and the game stood still under the video.
    m_game.advance(0.05);
    EXPECT_EQ(m_game.host().callCount("isRewardVideoCompleted"), 0);
    m_game.advance(0.1);
    EXPECT_EQ(m_game.host().callCount("isRewardVideoCompleted"), 1);
    m_game.advance(0.5);
    EXPECT_EQ(m_game.host().callCount("isRewardVideoCompleted"), 1) << "one check, no repeat";

    EXPECT_FALSE(offer()->isVisible());
    EXPECT_FALSE(layer()->isGraying());
    EXPECT_FALSE(scene()->isGameOver());
    EXPECT_EQ(m_game.setting("isWVD"), "1");
    EXPECT_EQ(m_game.setting("key_finish_classic_game"), "0");
    const auto& blocks = table()->getBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0]->getMatrix()->countCodesAtLeast(1), 1) << "a single cell in the first slot";
    EXPECT_EQ(count("KeepPlaying_Btn_Close"), 0);
    EXPECT_EQ(count("KeepPlaying_Btn_WatchVideo"), 1);

    // The countdown and the timeout are gone: nothing closes the game later.
    const std::string before = countdown();
    m_game.advance(6.0);
    EXPECT_EQ(countdown(), before);
    EXPECT_FALSE(scene()->isGameOver());

    // The host has the next video ready, and the next game (here a replay from the pause menu) gets
    // a continue of its own.
    EXPECT_TRUE(m_game.host().rewardedVideo().isLoaded());
    scene()->replaceGame(false);
    m_game.advance(1.0);
    EXPECT_EQ(m_game.setting("isWVD"), "0");
    layer()->onOutOfMove();
    m_game.advance(0.5);
    EXPECT_TRUE(offer()->isVisible());
}

// What the player sees, frame by frame, from the tap on PLAY ON until the game has heard how the video
// ended: the video at once, then the game; the offer never again. On the video the bar is full only
// once the count has run out.
TEST_F(ContinueOfferTest, WatchingShowsTheVideoAtOnceThenTheGameAndNeverTheOfferAgain) {
    struct Case {
        const char* name;
        RewardVideoMode video;
        std::vector<std::string> counts;
    };
    const std::vector<std::string> played{"Reward in 2 s", "Reward in 1 s", RewardVideoScreen::kEarnedText};
    for (const Case& c : {Case{"incomplete", RewardVideoMode::NotCompleted, {"Reward in 2 s"}},
                          Case{"completed", RewardVideoMode::Completed, played}}) {
        SCOPED_TRACE(c.name);
        m_game.shutdown(); // (a continue is offered once a game: an incomplete video leaves it unused)
        openOffer(c.video);
        const int watchesBefore = count("KeepPlaying_Btn_WatchVideo");
        tap(offer()->getWatchButton());
        std::vector<std::string> shown;
        std::vector<std::string> counts;
        const auto see = [&](const std::string& what) {
            if (shown.empty() || shown.back() != what) shown.push_back(what);
        };
        bool pressedBack = false;
        for (int frame = 0; frame < 60 * 4 && m_game.host().callCount("isRewardVideoCompleted") == 0;
             ++frame) {
            // The video covers all; under it the offer, else the game.
            if (auto* screen =
                    dynamic_cast<RewardVideoScreen*>(m_game.findByName(RewardVideoScreen::kName))) {
                see("video");
                const std::string count = screen->getCountText();
                if (counts.empty() || counts.back() != count) counts.push_back(count);
                EXPECT_EQ(screen->getBarFill() >= 1.0f, count == RewardVideoScreen::kEarnedText)
                    << count << " at " << screen->getBarFill();
            } else if (offer()->isVisible()) {
                see("offer");
            } else {
                see("game");
                if (!pressedBack) {
                    // Until the game knows how the video ended, the back key opens no pause menu.
                    m_game.pressBack();
                    pressedBack = true;
                }
            }
            m_game.step();
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"video", "game"}));
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(m_game.host().callCount("isRewardVideoCompleted"), 1);
        m_game.advance(0.5);
        EXPECT_FALSE(offer()->isVisible());
        EXPECT_FALSE(scene()->getPopupPause()->isVisible());
        EXPECT_EQ(count("KeepPlaying_Btn_WatchVideo") - watchesBefore, 1);
        EXPECT_EQ(layer()->isGraying(), c.video != RewardVideoMode::Completed);
    }
}

// The program closing while the video plays: the scene goes with everything on it, the video screen
// and the nodes it holds paused included.
TEST_F(ContinueOfferTest, AGameEndedUnderTheVideoIsFreed) {
    openOffer(RewardVideoMode::Completed);
    const auto deleted = std::make_shared<bool>(false);
    scene()->addChild(engine::createAndInit<DeletionWitness>(deleted));
    tap(offer()->getWatchButton());
    ASSERT_NE(m_game.findByName(RewardVideoScreen::kName), nullptr);
    m_game.shutdown();
    EXPECT_TRUE(*deleted) << "the game's scene outlived the engine";
}

TEST_F(ContinueOfferTest, SkippingTheVideoGivesNoContinue) {
    openOffer(RewardVideoMode::Completed);
    tap(offer()->getWatchButton());
    auto* screen = dynamic_cast<RewardVideoScreen*>(m_game.findByName(RewardVideoScreen::kName));
    ASSERT_NE(screen, nullptr);
    m_game.advance(0.5);
    tap(screen->getSkipButton());
    ASSERT_TRUE(m_game.advanceUntil([&] { return layer()->isGraying(); }, 1.0));
    expectGameEnds();
}

TEST_F(ContinueOfferTest, TheCountdownStepsOncePerSecondAndNeverGoesBelowZero) {
    openOffer(RewardVideoMode::Completed);
    std::vector<std::string> shown{countdown()};
    std::set<std::string> seen;
    // From the offer's start (0.5 s ago) to well past its end, frame by frame.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        m_game.step();
        if (countdown() != shown.back()) shown.push_back(countdown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(count("KeepPlaying_Btn_Close"), 1) << "the timeout closes the offer once";
}

// A second tap while the offer closes reaches nothing: the first answer is the only one.
TEST_F(ContinueOfferTest, ASecondTapWhileTheOfferClosesIsIgnored) {
    openOffer(RewardVideoMode::Completed);
    tap(offer()->getDeclineButton());
    tap(offer()->getWatchButton());
    tap(offer()->getDeclineButton());
    EXPECT_EQ(count("KeepPlaying_Btn_Close"), 1);
    EXPECT_EQ(count("KeepPlaying_Btn_WatchVideo"), 0);
    EXPECT_EQ(m_game.host().callCount("showRewardVideoAds"), 0);
    expectGameEnds();
}

// Closing the program while the continue offer shows still counts the game: the next launch puts
// its score in the best and in the day's statistics, once however often the player launches again,
// and starts a new game.
TEST_F(ContinueOfferTest, TheSummaryTakesNoTapUntilItHasAppearedNorAPressBegunBefore) {
    openOffer(RewardVideoMode::Completed);
    m_game.advance(5.0); // the offer runs out
    PopupOutOfMove* summary = scene()->getPopupOutOfMove();
    ASSERT_TRUE(m_game.advanceUntil([&] { return summary->isShowing(); }, 3.0));
    m_game.step();
    ASSERT_TRUE(summary->isShowing()) << "still rising";

    // A late tap, where the offer's button was, lands on REPLAY rising in its place: nothing.
    const engine::Vec2 replay = m_game.centreOf(summary->getReplayButton());
    m_game.tap(replay);
    m_game.step();
    // A press begun while it rises and let go once it stands: nothing either.
    m_game.touchDown(replay);
    ASSERT_TRUE(m_game.advanceUntil([&] { return !summary->isShowing(); }, 1.0));
    m_game.step();
    m_game.touchUp(m_game.centreOf(summary->getReplayButton()));
    m_game.advance(0.5);
    EXPECT_EQ(count("OOM_Btn_Replay"), 0);
    EXPECT_TRUE(scene()->isGameOver());
    EXPECT_TRUE(summary->isVisible());

    // A tap begun once it stands replays.
    m_game.tapNode(summary->getReplayButton());
    m_game.step();
    EXPECT_EQ(count("OOM_Btn_Replay"), 1);
}

TEST_F(ContinueOfferTest, AGameLeftAtTheOfferCountsAtTheNextLaunchAndOnlyOnce) {
    openOffer(RewardVideoMode::Completed);
    const long score = hud()->getCurrentScore();
    ASSERT_GT(score, 120);
    const auto today = [] { return engine::Singleton<storage::StatisticData>::getInstance()->todayScore(); };
    const int before = today();
    ASSERT_EQ(storage::readBestScore(), 0);

    ASSERT_TRUE(m_game.reboot());
    EXPECT_EQ(storage::readBestScore(), score);
    EXPECT_EQ(today(), before + score);
    EXPECT_EQ(hud()->getCurrentScore(), 0) << "a finished game is not resumed";

    ASSERT_TRUE(m_game.reboot());
    EXPECT_EQ(storage::readBestScore(), score);
    EXPECT_EQ(today(), before + score) << "counted once";
}

// A game that reached its game over is counted there, and a launch after it counts nothing more.
TEST_F(ContinueOfferTest, AGameCountedAtItsGameOverIsNotCountedAgainAtTheNextLaunch) {
    openOffer(RewardVideoMode::Completed);
    tap(offer()->getDeclineButton());
    m_game.advance(1.6 + 0.6);
    ASSERT_TRUE(scene()->isGameOver());
    const auto today = [] { return engine::Singleton<storage::StatisticData>::getInstance()->todayScore(); };
    const int counted = today();
    const long best = storage::readBestScore();

    ASSERT_TRUE(m_game.reboot());
    EXPECT_EQ(today(), counted);
    EXPECT_EQ(storage::readBestScore(), best);
}

} // namespace
