#include "tests/game/GameScreenFixture.h"
#include "app/ButtonScaleChild.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "host/FacebookAgent.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupRateNow.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <variant>
#include <vector>

namespace {

using PopupFixture = gametest::GameScreenFixture;

class GameOverPopupsTest : public PopupFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.boot());
        m_game.advance(1.5);
    }
    PopupRateNow* rate() const { return scene()->getPopupRateNow(); }
    PopupOutOfMove* summary() const { return scene()->getPopupOutOfMove(); }
    // Ends the running game with `score` over a stored best of `best` (0: none stored).
    void endGame(long score, long best) {
        auto* store = storage::UserDefaultEnc::getInstance();
        if (best > 0) store->setStringForKey("hs", std::to_string(best));
        hud()->setCurrentScore(score);
        scene()->eventGameOver(nullptr);
    }
};

TEST_F(GameOverPopupsTest, AFirstBestOfFiveHundredAsksForARatingAndFourNinetyNineDoesNot) {
    const int adsAtStart = m_game.host().callCount("showInterstitialAd");
    endGame(500, 0);
    EXPECT_TRUE(rate()->isVisible());
    EXPECT_EQ(m_game.host().callCount("showInterstitialAd"), adsAtStart + 1) << "the request asks for one";
    EXPECT_FALSE(summary()->isVisible()) << "the summary waits for the rate request to close";
    // The back key leaves the request up and opens no pause menu over it.
    m_game.advance(0.5);
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_TRUE(rate()->isVisible());
    EXPECT_FALSE(rate()->isHiding());
    EXPECT_FALSE(scene()->getPopupPause()->isVisible());

    m_game.shutdown();
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "0");
    hud()->setCurrentScore(499);
    const int adsBefore = m_game.host().callCount("showInterstitialAd");
    scene()->eventGameOver(nullptr);
    EXPECT_FALSE(rate()->isVisible());
    ASSERT_TRUE(m_game.advanceUntil([&] { return summary()->isVisible(); }, 2.0));
    EXPECT_EQ(m_game.host().callCount("showInterstitialAd"), adsBefore + 1) << "the summary asks for one";
    // The summary fades in as a whole, its leaves with the rest.
    m_game.advance(0.1);
    const engine::Node* leaves = summary()->getChildByName(PopupOutOfMove::kLeavesName);
    ASSERT_NE(leaves, nullptr);
    ASSERT_FALSE(leaves->getChildren().empty());
    for (const engine::Node* leaf : leaves->getChildren())
        EXPECT_LT(leaf->getDisplayedOpacity(), 200);
    m_game.advance(1.0);
    for (const engine::Node* leaf : leaves->getChildren())
        EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    EXPECT_EQ(summary()->getScoreLabel()->getString(), "SCORE\n499");
    EXPECT_EQ(summary()->getBestLabel()->getString(), "BEST\n499");
}

// Beating an earlier best asks on about half of the games, by the shared generator's coin, until the
// player has rated; equalling it never does.
TEST_F(GameOverPopupsTest, BeatingABestAsksOnAboutHalfTheGamesUntilThePlayerRated) {
    struct Case {
        const char* name;
        long score;
        bool clickedRate;
        int atLeast;
        int atMost;
    };
    constexpr int kGames = 40;
    for (const Case& c : {Case{"beats the best", 350, false, 12, 28}, Case{"already rated", 350, true, 0, 0},
                          Case{"equals the best", 300, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        engine::Random::seed(2024);
        storage::UserDefaultEnc::getInstance()->setBoolForKey("clicked_rate", c.clickedRate);
        int asked = 0;
        for (int game = 0; game < kGames; ++game) {
            scene()->replaceGame(false);
            endGame(c.score, 300);
            if (rate()->isVisible()) ++asked;
            rate()->reset();
            storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "300");
        }
        EXPECT_GE(asked, c.atLeast);
        EXPECT_LE(asked, c.atMost);
    }
}

TEST_F(GameOverPopupsTest, RatingMarksItStartsANewGameAndTheSummaryStillFollows) {
    endGame(640, 0);
    m_game.advance(0.5);
    ASSERT_TRUE(rate()->isVisible());
    tap(rate()->getRateButton());
    EXPECT_EQ(m_game.setting("clicked_rate"), "1");
    EXPECT_EQ(m_game.host().callCount("rateApp"), 1);
    m_game.advance(0.5 + 0.6);
    EXPECT_FALSE(rate()->isVisible());
    EXPECT_TRUE(summary()->isVisible());
    EXPECT_EQ(summary()->getScoreLabel()->getString(), "SCORE\n640");
    EXPECT_EQ(count("Rate_Btn_Rate"), 1);
}

TEST_F(GameOverPopupsTest, HoldingPreviewShowsTheFinalBoardAndLettingGoAnywhereCoversItAgain) {
    endGame(120, 0);
    // While the board slides away, neither the back key nor the pause button opens the pause menu.
    m_game.pressBack();
    scene()->showPopupPause();
    m_game.advance(1.5);
    EXPECT_FALSE(scene()->getPopupPause()->isVisible());
    ASSERT_TRUE(summary()->isVisible());
    engine::Node* board = table()->getBoard()->getOwner();
    ASSERT_LT(board->getScale(), 1.0f) << "the board has slid away under the summary";

    const engine::Vec2 at = m_game.centreOf(summary()->getPreviewButton());
    m_game.touchDown(at);
    m_game.advance(1.0);
    EXPECT_FALSE(summary()->getBackground()->isVisible());
    EXPECT_FLOAT_EQ(board->getScale(), 1.0f);
    EXPECT_EQ(hud()->getBestLabel()->getString(), "0") << "the panel keeps the best this game began with";
    // Released far from the button (a cancelled tap for the button) the summary comes back.
    m_game.touchMove(at + engine::Vec2{0, 400});
    m_game.step();
    m_game.touchUp(at + engine::Vec2{0, 400});
    m_game.step();
    EXPECT_TRUE(summary()->getBackground()->isVisible());
    EXPECT_FLOAT_EQ(board->getScale(), 1.0f) << "the board stays in place behind it";
}

TEST_F(GameOverPopupsTest, TheSummaryButtonsReachTheHost) {
    endGame(80, 1200);
    m_game.advance(1.5);
    ASSERT_TRUE(summary()->isVisible());
    tap(m_game.findByName("btn_rank"));
    EXPECT_EQ(m_game.host().callCount("gameServicesSignIn"), 1)
        << "not signed in: the leaderboard asks to sign in";
    tap(m_game.findByName("btn_rank"));
    EXPECT_EQ(m_game.host().callCount("showLeaderboard"), 1);
    tap(m_game.findByName("btn_share"));
    EXPECT_EQ(m_game.host().callCount("showShareDialog"), 1);
    tap(m_game.findByName("btn_rate"));
    EXPECT_EQ(m_game.host().callCount("rateApp"), 1);
    EXPECT_EQ(count("OOM_Btn_Leaderboard"), 2);
    EXPECT_EQ(count("OOM_Btn_Share"), 1);
    // The shared text carries the best score, not the finished game's.
    EXPECT_NE(PopupOutOfMove::shareText(1200).find("I'm reach 1200 points."), std::string::npos);
    // The back key does not close the summary or open the pause menu over it.
    m_game.pressBack();
    m_game.advance(0.5);
    EXPECT_TRUE(summary()->isVisible());
    EXPECT_FALSE(scene()->getPopupPause()->isVisible());
}

// The host reports a share's outcome; the game hears it on its own frame, and reports no game waits
// for pile up nowhere.
TEST_F(GameOverPopupsTest, AShareResultReachesAPendingCallbackOnTheGamesNextFrame) {
    endGame(80, 1200);
    m_game.advance(1.5);
    ASSERT_TRUE(summary()->isVisible());
    std::vector<bool> got;
    FacebookAgent::getInstance()->setOnShareFinished([&got](bool shared) { got.push_back(shared); });
    m_game.tapNode(m_game.findByName("btn_share"));
    EXPECT_TRUE(got.empty()) << "not inside the host's call";
    m_game.step();
    EXPECT_EQ(got, (std::vector<bool>{false})) << "the harness has no clipboard: nothing was shared";
    EXPECT_FALSE(FacebookAgent::getInstance()->getOnShareFinished()) << "called once";

    // Shares with no callback pending: each report is taken by the next frame and dropped.
    for (int i = 0; i < 20; ++i) {
        m_game.tapNode(m_game.findByName("btn_share"));
        m_game.step();
        EXPECT_EQ(FacebookAgent::queuedShareResults(), 0u);
    }
    EXPECT_EQ(got.size(), 1u);
}

// What the share buttons hand to the host: the summary's text carries the stored best, not the
// finished game's score, and the pause menu's carries no score at all.
TEST_F(GameOverPopupsTest, TheSummarySharesTheBestAndThePauseMenuNoScore) {
    std::vector<std::string> shared;
    m_game.options().configureHost = [&shared](DesktopHost& host) {
        host.handlers().set("showShareDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
                            [&shared](std::span<const HostArg> args) {
                                shared.push_back(std::get<std::string>(args[1]));
                                return HostCallResult{true, false};
                            });
    };
    ASSERT_TRUE(m_game.reboot());
    m_game.advance(1.5);
    hud()->setCurrentScore(321);
    scene()->showPopupPause();
    m_game.advance(0.5);
    tap(scene()->getPopupPause()->getShareButton());
    tap(scene()->getPopupPause()->getResumeButton());
    m_game.advance(0.6);
    endGame(80, 1200);
    m_game.advance(1.5);
    ASSERT_TRUE(summary()->isVisible());
    tap(m_game.findByName("btn_share"));
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], PopupPause::kShareText);
    EXPECT_EQ(shared[0].find_first_of("0123456789"), std::string::npos);
    EXPECT_EQ(shared[1], PopupOutOfMove::shareText(1200));
    EXPECT_NE(shared[1].find("I'm reach 1200 points."), std::string::npos);
}

} // namespace
