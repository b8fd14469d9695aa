// What the desktop host has to tell the player, as the player sees it: a toast near the bottom of the
// game frame that takes no touch, fades out after about two seconds and gives way to the next
// notice; the summary's buttons, the share buttons and a video closed early each say what happened.
#include "tests/game/GameScreenFixture.h"

#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "desktop/NoticeToast.h"
#include "desktop/RewardVideoScreen.h"
#include "engine/base/Director.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "host/NativeUtils.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupWatchVideo.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class NoticeToastTest : public gametest::GameScreenFixture {
protected:
    void SetUp() override {
        m_game.options().setClipboard = [this](const std::string& text) {
            m_clipboard.push_back(text);
            return m_clipboardWorks;
        };
    }
    void boot() {
        ASSERT_TRUE(m_game.boot());
        m_game.advance(1.5);
    }
    // Ends the running game with 80 points over a stored best of 1200; the summary comes up.
    void endGame() {
        storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "1200");
        hud()->setCurrentScore(80);
        scene()->eventGameOver(nullptr);
        m_game.advance(1.5);
        ASSERT_TRUE(scene()->getPopupOutOfMove()->isVisible());
    }
    // The title and text of the toast on screen; empty when none shows.
    std::string shown() const {
        const auto toasts = m_game.findAll<NoticeToast>();
        if (toasts.empty()) return {};
        EXPECT_EQ(toasts.size(), 1U) << "one toast at a time";
        return toasts.front()->getTitle() + ": " + toasts.front()->getText();
    }

    std::vector<std::string> m_clipboard;
    bool m_clipboardWorks = true;
};

TEST_F(NoticeToastTest, TheSummaryButtonsSayWhatTheyDidEachNoticeReplacingTheLast) {
    boot();
    endGame();
    tap(m_game.findByName("btn_rate"));
    EXPECT_EQ(shown(), "Rate: Thank you! The store page would open here.");
    tap(m_game.findByName("btn_rank")); // only signs in
    EXPECT_EQ(shown(), std::string("Leaderboard: ") + DesktopHost::kSignedIn);
    if (const char* dir = std::getenv("QBP_NOTICE_FRAMES")) {
        m_game.advance(0.3);
        m_game.saveFrame(std::string(dir) + "/notice-signed-in.png");
    }
    // The best, made before the sign-in, is on the board the next tap shows.
    tap(m_game.findByName("btn_rank"));
    EXPECT_EQ(shown(), "Leaderboard: 1. 1200\n");
    if (const char* dir = std::getenv("QBP_NOTICE_FRAMES")) {
        m_game.advance(0.3);
        m_game.saveFrame(std::string(dir) + "/notice-leaderboard.png");
    }
    tap(m_game.findByName("btn_share"));
    EXPECT_EQ(shown(), std::string("Share: ") + DesktopHost::kShareCopied);
    if (const char* dir = std::getenv("QBP_NOTICE_FRAMES")) {
        m_game.advance(0.3);
        m_game.saveFrame(std::string(dir) + "/notice-share.png");
    }
    EXPECT_EQ(m_clipboard, std::vector<std::string>{PopupOutOfMove::shareText(1200)});
}

TEST_F(NoticeToastTest, AShareTheClipboardRefusesSaysSo) {
    m_clipboardWorks = false;
    boot();
    scene()->showPopupPause();
    m_game.advance(0.5);
    tap(scene()->getPopupPause()->getShareButton());
    EXPECT_EQ(shown(), std::string("Share: ") + DesktopHost::kShareNotCopied);
    // Fading does not wait for the pause menu to close.
    m_game.advance(3.0);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(scene()->getPopupPause()->isVisible());
}

TEST_F(NoticeToastTest, AToastStaysAboutTwoSecondsNearTheBottomAndTakesNoTouch) {
    boot();
    NativeUtils::rateApp();
    NoticeToast* toast = NoticeToast::current();
    ASSERT_NE(toast, nullptr);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    const engine::Vec2 centre = toast->getPosition() - origin;
    const engine::Size plate = toast->getContentSize();
    EXPECT_NEAR(centre.x, visible.width / 2.0f, 1e-3f);
    EXPECT_GT(centre.y - plate.height / 2.0f, 0.0f) << "whole on screen";
    EXPECT_LT(centre.y + plate.height / 2.0f, visible.height * 0.2f) << "near the bottom";
    EXPECT_LT(plate.width, visible.width);

    m_game.advance(0.2);
    EXPECT_EQ(toast->getOpacity(), 255);
    // A finger put down on the toast, low in the middle block's pick-up box, picks that block up:
    // the toast swallows nothing.
    const engine::Vec2 onToast{layer()->slotCentre(1).x, toast->getPosition().y};
    ASSERT_LT(std::abs(onToast.x - toast->getPosition().x), plate.width / 2.0f);
    m_game.touchDown(onToast);
    m_game.step();
    EXPECT_EQ(table()->getDraggedNode(), table()->getBlocks()[1]->getOwner());
    m_game.touchUp(onToast);
    m_game.step();

    m_game.advance(1.9); // 2.1 s: still fully shown
    ASSERT_EQ(NoticeToast::current(), toast);
    EXPECT_EQ(toast->getOpacity(), 255);
    m_game.advance(0.2); // 2.3 s: fading
    ASSERT_EQ(NoticeToast::current(), toast);
    EXPECT_GT(toast->getOpacity(), 0);
    EXPECT_LT(toast->getOpacity(), 255);
    m_game.advance(0.3); // 2.6 s: gone
    EXPECT_EQ(NoticeToast::current(), nullptr);
}

TEST_F(NoticeToastTest, AVideoClosedEarlySaysThatThereIsNoRewardAsTheGameEnds) {
    struct Case {
        const char* name;
        RewardVideoMode mode;
        bool skip;
    };
    for (const Case& c : {Case{"closed early", RewardVideoMode::NotCompleted, false},
                          Case{"skipped", RewardVideoMode::Completed, true}}) {
        SCOPED_TRACE(c.name);
        m_game.shutdown();
        bootOneDropFromOutOfMoves(c.mode);
        runOutOfMoves();
        m_game.advance(0.5);
        ASSERT_TRUE(scene()->getPopupWatchVideo()->isVisible());
        tap(scene()->getPopupWatchVideo()->getWatchButton());
        EXPECT_EQ(shown(), "");
        if (c.skip) {
            m_game.advance(0.5);
            auto* screen = dynamic_cast<RewardVideoScreen*>(m_game.findByName(RewardVideoScreen::kName));
            ASSERT_NE(screen, nullptr);
            tap(screen->getSkipButton());
        }
        ASSERT_TRUE(m_game.advanceUntil([&] { return layer()->isGraying(); }, 5.0));
        EXPECT_EQ(shown(), std::string("Rewarded video: ") + RewardVideoScreen::kNoRewardText);
    }
    // A video watched to the end says nothing.
    m_game.shutdown();
    bootOneDropFromOutOfMoves(RewardVideoMode::Completed);
    runOutOfMoves();
    m_game.advance(0.5);
    tap(scene()->getPopupWatchVideo()->getWatchButton());
    m_game.advance(3.0);
    EXPECT_FALSE(layer()->isGraying());
    EXPECT_EQ(shown(), "");
}

// The main menu's rate, which on a phone opens the store.
class MenuNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(1.0);
        ASSERT_NE(harness.scene<SceneMainMenu>(), nullptr);
    }

    void tapRate() {
        harness.tapNode(harness.scene<SceneMainMenu>()->getLayerMainMenu()->getRateButton());
        harness.step();
    }

    static std::vector<std::string> textsOf(const engine::Node* node) {
        std::vector<std::string> texts;
        for (const engine::Node* child : node->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child))
                texts.push_back(label->getString());
        return texts;
    }

    qbp_test::GameHarness harness;
};

TEST_F(MenuNoticeTest, RateAnswersWithANoticeAtTheFootThatFadesAwayByItself) {
    tapRate();
    const auto toasts = harness.findAll<NoticeToast>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(textsOf(toasts.front()),
              (std::vector<std::string>{"Rate", "Thank you! The store page would open here."}));
    // In the lower part of the screen and within its width.
    const engine::Vec2 centre = qbp_test::GameHarness::centreOf(toasts.front());
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_LT(centre.y, visible.height / 4);
    EXPECT_GT(centre.x, 0.0f);
    EXPECT_LT(centre.x, visible.width);

    harness.advance(NoticeToast::kShownSeconds - 0.5);
    EXPECT_EQ(harness.findAll<NoticeToast>().size(), 1u);
    harness.advance(1.0 + NoticeToast::kFadeSeconds);
    EXPECT_TRUE(harness.findAll<NoticeToast>().empty());
}

TEST_F(MenuNoticeTest, ANewNoticeReplacesOneStillShowing) {
    tapRate();
    harness.advance(1.0);
    tapRate();
    EXPECT_EQ(harness.findAll<NoticeToast>().size(), 1u);
    // The new one runs its full time from the second tap.
    harness.advance(NoticeToast::kShownSeconds - 0.5);
    EXPECT_EQ(harness.findAll<NoticeToast>().size(), 1u);
}

// The toast covers no button the player may tap while it shows, on any screen and screen shape, be
// it one line or the longest it gets.
struct ScreenShape {
    const char* name;
    engine::Size pixels;
};

class NoticePlacementTest : public NoticeToastTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        NoticeToastTest::SetUp();
        m_game.options().screenPixels = GetParam().pixels;
    }
    static engine::Rect worldBox(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2{0, 0});
        const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2{size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // Shows a short and a long notice on the running screen; neither covers a shown button.
    void expectClearOfButtons(const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::vector<engine::Button*> buttons = m_game.findAll<engine::Button>();
        ASSERT_FALSE(buttons.empty());
        const engine::Rect visible{engine::Director::getInstance().getVisibleOrigin(),
                                   engine::Director::getInstance().getVisibleSize()};
        const std::string texts[] = {DesktopHost::kSignedIn, "1. 9000\n2. 901\n3. 800\n4. 700\n5. 60\n6. 5\n7. 4"};
        for (int i = 0; i < 2; ++i) {
            const std::string& text = texts[i];
            NoticeToast* toast = NoticeToast::show("Leaderboard", text);
            ASSERT_NE(toast, nullptr);
            m_game.advance(0.3);
            const engine::Vec2 at = toast->getPosition();
            const engine::Size size = toast->getContentSize();
            const engine::Rect plate{at.x - size.width / 2.0f, at.y - size.height / 2.0f, size.width, size.height};
            EXPECT_GE(plate.getMinY(), visible.getMinY());
            EXPECT_LE(plate.getMaxY(), visible.getMaxY());
            for (const engine::Button* button : buttons) {
                if (!button->isVisibleInTree()) continue;
                EXPECT_FALSE(plate.intersects(worldBox(*button)))
                    << button->getName() << " under the toast at y " << at.y << " (" << text << ")";
            }
            if (const char* dir = std::getenv("QBP_NOTICE_FRAMES"))
                m_game.saveFrame(std::string(dir) + "/placed-" + screen + "-" + GetParam().name + "-" +
                                 (i == 0 ? "short" : "long") + ".png");
        }
    }
};

TEST_P(NoticePlacementTest, TheToastCoversNoButtonOnAnyScreen) {
    boot();
    expectClearOfButtons("game");
    scene()->showPopupPause();
    m_game.advance(1.0);
    expectClearOfButtons("pause");
    scene()->getPopupPause()->hide();
    m_game.advance(1.0);
    endGame();
    m_game.advance(1.0);
    expectClearOfButtons("summary");
    Util::replaceScene(SceneType::kSceneMainMenu);
    m_game.advance(1.5);
    expectClearOfButtons("menu");
    Util::replaceScene(SceneType::kSceneStatistic);
    m_game.advance(1.5);
    expectClearOfButtons("statistics");
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoticePlacementTest,
                         ::testing::Values(ScreenShape{"1080x1920", {1080, 1920}}, ScreenShape{"1536x2048", {1536, 2048}},
                                           ScreenShape{"1080x2340", {1080, 2340}}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

} // namespace
