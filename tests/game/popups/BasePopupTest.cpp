// The popup base's show and hide rules, its touch guards and listeners, and the popup queue, on a
// small popup of one button over an empty scene.
#include "app/ButtonScaleChild.h"
#include "app/Util.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/FadeIn.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "popups/BasePopupShowFomBtm.h"
#include "popups/PopupManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A popup with one button at the middle of the screen; a test may replace its animation lists.
class TestPopup final : public BasePopupShowFomBtm {
public:
    static TestPopup* create() { return engine::createAndInit<TestPopup>(); }
    // The base class must be set up before the button is added. A missing button fails init, so a
    // test can't go on with a popup that has nothing to tap.
    bool init() override {
        if (!BasePopupShowFomBtm::init()) return false;
        button = Util::createButton("btn_x", "btn_x_click", "", {320, 568}, 1.0f,
                                    [this](engine::Ref*) { ++clicks; });
        if (button == nullptr) return false;
        addChild(button);
        return true;
    }
    // An empty std::function tests false, so a test that sets no list gets the base animation. The
    // list is asked for when it is needed, so a test must set its replacement before the show or
    // hide it is meant for.
    ActionList animationShowPopup() override {
        return showList ? showList() : BasePopupShowFomBtm::animationShowPopup();
    }
    ActionList animationHidePopup() override {
        return hideList ? hideList() : BasePopupShowFomBtm::animationHidePopup();
    }

    std::function<ActionList()> showList;
    std::function<ActionList()> hideList;
    ButtonScaleChild* button = nullptr;
    int clicks = 0;
};

// Builds a running scene with one hidden popup at z-order 3. Tests put their own nodes at 0 to lie
// beneath it, or at 4 and 5 to lie above it.
class BasePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.startScreen();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        harness.step();
        popup = TestPopup::create();
        ASSERT_NE(popup, nullptr);
        scene->addChild(popup, 3);
    }
    // Every state a listener hears from now on, as "shown" and "hidden".
    void listen(BasePopup* target) {
        // The callback captures the fixture, so several popups could report into the same list.
        // Any state other than shown is written down as "hidden".
        target->addPopupEventListener([this](BasePopup*, PopupStateType state) {
            heard.push_back(state == kPopupStateShown ? "shown" : "hidden");
        });
    }
    using Heard = std::vector<std::string>;

    qbp_test::GameHarness harness;
    engine::Scene* scene = nullptr;
    TestPopup* popup = nullptr;
    // Nothing clears this within a test, so each expectation compares the whole history in order,
    // not just the latest state.
    Heard heard;
};

TEST_F(BasePopupTest, StartsHiddenAndTwoShowsRunOneAnimationAndOneNotification) {
    EXPECT_FALSE(popup->isVisible());
    listen(popup);
    popup->show();
    EXPECT_TRUE(popup->isShowing());
    // Read before any frame has run, so show() itself must set the starting scale rather than
    // leave it to the first animation step.
    EXPECT_FLOAT_EQ(popup->getScale(), 0.6f) << "the first show grows it from 0.6";
    popup->show();
    harness.advance(0.3);
    EXPECT_TRUE(popup->isShowing()) << "the 0.4 s scale is the longest action, not the 0.2 s fade";
    EXPECT_EQ(heard, Heard{});
    // 0.3 + 0.15 = 0.45 s in all, just past the 0.4 s scale, so the showing must end within this
    // step.
    harness.advance(0.15);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(heard, Heard{"shown"});
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(popup->getOpacity(), 255);
    // The listener is still registered here, because it goes only with a hide. A show that wrongly
    // ran again would therefore add a second "shown".
    popup->show();
    harness.advance(0.5);
    EXPECT_EQ(heard, Heard{"shown"}) << "showing a visible popup does nothing";
}

TEST_F(BasePopupTest, ListenersLastOneShowingAndHidingAHiddenPopupTellsNobody) {
    listen(popup);
    // This hide is ignored, and an ignored hide must not use up the listeners: the one added above
    // still hears the real show and hide below.
    popup->hide();
    harness.advance(0.5);
    EXPECT_EQ(heard, Heard{});
    EXPECT_EQ(popup->getTouchGuard(), nullptr) << "nothing was hidden yet";

    popup->show();
    harness.advance(0.5);
    popup->hide();
    EXPECT_TRUE(popup->isHiding());
    // A second hide while the first is running must not start another animation, or "hidden" would
    // be heard twice.
    popup->hide();
    harness.advance(0.5);
    EXPECT_EQ(heard, (Heard{"shown", "hidden"}));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getOpacity(), 0);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.6f) << "reset leaves the scale where the hide left it";

    popup->show();
    harness.advance(0.5);
    popup->hide();
    harness.advance(0.5);
    EXPECT_EQ(heard, (Heard{"shown", "hidden"})) << "the listener went with the first hide";
}

TEST_F(BasePopupTest, ShowingDuringAHideIsIgnoredAndTheHideEndsInTheRestingState) {
    popup->show();
    harness.advance(0.5);
    popup->hide();
    harness.advance(0.1);
    popup->show();
    EXPECT_FALSE(popup->isShowing());
    // With the 0.1 s above this makes 0.6 s since hide(), enough for it to finish. Had the show in
    // between been accepted, the popup would now be visible.
    harness.advance(0.5);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->getTouchGuard()->isVisible());
    // An action left running could go on changing the hidden popup and spoil its next showing.
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

TEST_F(BasePopupTest, WhileItAppearsOrHidesItsButtonsTakeNoTap) {
    popup->show();
    // The guard is up as soon as show() returns, before a frame has run, so there is no gap in
    // which a tap could reach the button.
    EXPECT_TRUE(popup->getTouchGuard()->isVisible());
    harness.tapNode(popup->button);
    harness.step();
    EXPECT_EQ(popup->clicks, 0) << "still appearing";
    harness.advance(0.5);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FALSE(popup->getTouchGuard()->isVisible());
    harness.tapNode(popup->button);
    harness.step();
    EXPECT_EQ(popup->clicks, 1);
    popup->hide();
    EXPECT_TRUE(popup->getTouchGuard()->isVisible());
    harness.tapNode(popup->button);
    harness.step();
    // The count is still the 1 from the tap made while the popup was at rest, so the tap during
    // the hide added nothing.
    EXPECT_EQ(popup->clicks, 1);
}

TEST_F(BasePopupTest, TheDimmedAreaStopsTouchesOnlyWhileThePopupIsVisible) {
    // A node under the popup that counts the touches reaching it.
    auto* below = engine::Node::create();
    scene->addChild(below, 0);
    int reached = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The lambda refers to a local counter, so no touch may be sent once the test body has ended.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++reached;
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                below);
    // Far from the button at (320, 568), so nothing but the dimmed area can stop this tap.
    const engine::Vec2 corner{40, 60};

    popup->show();
    harness.advance(0.5);
    ASSERT_NE(popup->getDarkLayer(), nullptr);
    EXPECT_EQ(popup->getDarkLayer()->getOpacity(), 210);
    harness.tap(corner);
    harness.step();
    EXPECT_EQ(reached, 0);

    popup->hide();
    harness.advance(0.5);
    harness.tap(corner);
    harness.step();
    // The same tap at the same point now gets through, which shows that the 0 above came from the
    // popup and not from a listener that hears nothing.
    EXPECT_EQ(reached, 1);
}

TEST_F(BasePopupTest, AmongEqualLongestActionsTheFirstEndsTheHide) {
    constexpr int kFirst = 7;
    constexpr int kSecond = 8;
    popup->hideList = [] {
        // Durations of 0.3, 0.3 and 0.1 s: the first two tie for the longest. Picking the later
        // one would put kSecond inside the sequence and leave kFirst on its own, failing both tag
        // checks below.
        BasePopup::ActionList list{engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, 0.5f),
                                   engine::DelayTime::create(0.1f)};
        list[0]->setTag(kFirst);
        list[1]->setTag(kSecond);
        return list;
    };
    popup->show();
    harness.advance(0.5);
    popup->hide();
    // The first runs inside the tagged sequence; the second runs on its own.
    EXPECT_NE(popup->getActionByTag(BasePopup::kHideActionTag), nullptr);
    // An action wrapped in a sequence is no longer run by the node directly, so a search by its
    // own tag finds nothing.
    EXPECT_EQ(popup->getActionByTag(kFirst), nullptr);
    EXPECT_NE(popup->getActionByTag(kSecond), nullptr);
    // Added after the hide began, and still told of its end: listeners are looked up when the
    // animation finishes, not when it starts.
    listen(popup);
    harness.advance(0.35);
    EXPECT_EQ(heard, Heard{"hidden"});
}

TEST_F(BasePopupTest, AShowUnderAParentMovesThePopupThereOnce) {
    auto* holder = engine::Node::create();
    scene->addChild(holder, 5);
    // Asked to move under a parent but given none, the popup stays hidden and can still be shown
    // by the next call.
    popup->show(nullptr, 1, true);
    EXPECT_FALSE(popup->isVisible());
    popup->show(holder, 9, true);
    EXPECT_EQ(popup->getParent(), holder);
    EXPECT_EQ(popup->getLocalZOrder(), 9);
    EXPECT_TRUE(popup->isShowing());
    harness.advance(0.5);
    // Checked after half a second of frames, so references held briefly during the move are gone.
    // A move that kept one of its own would leave the count at 2.
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "owned by its new parent alone";
}

TEST_F(BasePopupTest, TheScreenIsDimmedOnceWhateverPopupsShowBesideOrInsideEachOther) {
    auto* beside = TestPopup::create();
    auto* inside = TestPopup::create();
    ASSERT_NE(beside, nullptr);
    ASSERT_NE(inside, nullptr);
    // One popup is a sibling of the first and the other its child, so the search for a popup
    // already dimming the screen has to cover both relations.
    scene->addChild(beside, 4);
    popup->addChild(inside, 10);
    const auto dim = [](BasePopup* p) { return p->getDarkLayer()->getOpacity(); };

    popup->show();
    harness.advance(0.5);
    EXPECT_GT(dim(popup), 0) << "alone, it dims the screen";
    inside->show();
    beside->show();
    harness.advance(0.5);
    // The dark layer still exists for a popup that doesn't dim; it is just fully transparent.
    EXPECT_EQ(dim(inside), 0) << "inside a shown popup";
    EXPECT_EQ(dim(beside), 0) << "beside a shown popup";

    // One shown as the other leaves (from its hidden listener) dims the screen itself.
    inside->hide();
    beside->hide();
    harness.advance(0.5);
    // The new show starts from inside the notification, so by then the leaving popup must no
    // longer count as shown. Otherwise the popup beside it would come up with no dimming at all.
    popup->addPopupEventListener([beside](BasePopup*, PopupStateType state) {
        if (state == kPopupStateHidden) beside->show();
    });
    popup->hide();
    // Long enough for the hide and then the show it sets off, one after the other.
    harness.advance(1.0);
    EXPECT_FALSE(popup->isVisible());
    ASSERT_TRUE(beside->isVisible());
    EXPECT_GT(dim(beside), 0);
}

TEST_F(BasePopupTest, ABackgroundGetsACloseButtonAtItsTopRightThatHidesThePopup) {
    EXPECT_EQ(popup->createBgPopup(nullptr, "btn_x", "btn_x_click"), nullptr);
    engine::Sprite* plain = Util::createSprite("popup_panel", {320, 568});
    ASSERT_NE(plain, nullptr);
    // With empty image names the background comes back unchanged and gets no close button.
    EXPECT_EQ(popup->createBgPopup(plain, "", ""), plain);
    EXPECT_EQ(plain->getChildByTag(BasePopup::kCloseButtonTag), nullptr);

    engine::Sprite* panel = Util::createSprite("popup_panel", {320, 568});
    ASSERT_EQ(popup->createBgPopup(panel, "btn_x", "btn_x_click"), panel);
    // createBgPopup hands the panel back without placing it in the popup; the caller adds it.
    popup->addChild(panel);
    engine::Node* close = panel->getChildByTag(BasePopup::kCloseButtonTag);
    ASSERT_NE(close, nullptr);
    const engine::Size area = panel->getContentSize();
    const engine::Size size = close->getContentSize();
    // The button's middle lies half its size in from the corner, so its edges meet the panel's.
    // For example, a 60 x 60 button on a 500 x 400 panel sits at (470, 370).
    EXPECT_EQ(close->getPosition(),
              (engine::Vec2{area.width - size.width / 2, area.height - size.height / 2}));

    popup->show();
    // The popup must finish appearing first, since its touch guard would swallow a tap on the
    // close button too.
    harness.advance(0.5);
    harness.tapNode(close);
    harness.advance(0.5);
    EXPECT_FALSE(popup->isVisible());
}

// The queue shows one popup at a time, in order, and forgets the entries of a screen that has gone
// unless they are kept across screens.
class PopupQueueTest : public BasePopupTest {
protected:
    void SetUp() override {
        BasePopupTest::SetUp();
        // The scenes carry different tags: 1 here, and 2 for the scene that replaces it in the
        // screen change test.
        scene->setTag(1);
        second = TestPopup::create();
        ASSERT_NE(second, nullptr);
        // Every test leaves the process-wide queue empty.
        ASSERT_EQ(PopupManager::getInstance()->size(), 0u);
    }
    void TearDown() override {
        // The queue outlives the test; leave nothing in it.
        PopupManager* queue = PopupManager::getInstance();
        // The front entry is the one that comes off, so popup is tried twice to cover either
        // order. With second ahead of popup, the first call finds nothing to take, the next
        // removes second and the last removes popup. A test that queues other popups must take
        // them off itself.
        queue->popFrontShowPopup(popup, true);
        queue->popFrontShowPopup(second, true);
        queue->popFrontShowPopup(popup, true);
    }
    // The front popup closes and takes itself off the queue, as its owner would.
    void closeFront(BasePopup* front) {
        // The hide is given time to finish before the pop, because the pop shows the next popup at
        // once. The popup passed in must be the front one, or the queue ignores the call.
        front->hide();
        harness.advance(0.5);
        PopupManager::getInstance()->popFrontShowPopup(front, false);
    }
    TestPopup* second = nullptr;
};

TEST_F(PopupQueueTest, PopupsShowOneAtATimeInTheirOrder) {
    PopupManager* queue = PopupManager::getInstance();
    queue->pushBackShowPopup(popup, scene, false);
    queue->pushBackShowPopup(second, scene, false);
    // Pushing onto an empty queue shows the popup straight away; the second one waits, without a
    // parent, until its turn.
    EXPECT_TRUE(popup->isShowing());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(queue->isPopupInQueue(second));
    EXPECT_EQ(second->getParent(), nullptr);

    queue->popFrontShowPopup(second, false); // not the front: nothing happens
    EXPECT_EQ(queue->size(), 2u);
    harness.advance(0.5);
    closeFront(popup);
    EXPECT_TRUE(second->isShowing());
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_FALSE(queue->isPopupInQueue(popup));
    harness.advance(0.5);
    closeFront(second);
    EXPECT_EQ(queue->size(), 0u);
}

TEST_F(PopupQueueTest, AnotherScreenDropsTheEntriesNotKeptAndTakesTheKeptOnes) {
    PopupManager* queue = PopupManager::getInstance();
    queue->pushBackShowPopup(popup, scene, false);
    auto* keptOnly = TestPopup::create();
    auto* dropped = TestPopup::create();
    queue->pushBackShowPopup(dropped, scene, false);
    // The queue now holds popup, dropped and keptOnly, all pushed for the first scene; the last
    // alone is marked to be kept across screens.
    queue->pushBackShowPopup(keptOnly, scene, true);
    harness.advance(0.5);

    engine::Scene* next = engine::Scene::create();
    next->setTag(2);
    engine::Director::getInstance().replaceScene(next);
    harness.step();
    // This single pop removes popup, passes over dropped because its screen has gone, and shows
    // keptOnly on the new scene although it was queued for the old one.
    queue->popFrontShowPopup(popup, false);
    EXPECT_FALSE(queue->isPopupInQueue(dropped));
    ASSERT_TRUE(queue->isPopupInQueue(keptOnly));
    EXPECT_EQ(keptOnly->getParent(), next) << "shown on the running screen";
    EXPECT_TRUE(keptOnly->isShowing());
    harness.advance(0.5);
    // The shared clean-up knows nothing of this popup, so the test has to take it off the queue
    // itself.
    closeFront(keptOnly);
}

TEST_F(PopupQueueTest, ResetDropsWhatIsNotKeptAndShowsTheNextKeptOne) {
    PopupManager* queue = PopupManager::getInstance();
    queue->pushBackShowPopup(popup, scene, false);
    queue->pushBackShowPopup(second, scene, true);
    harness.advance(0.5);
    popup->reset(); // gone from the screen without its owner taking it off the queue
    // The same scene is still running, so not being marked as kept is enough for an entry to be
    // dropped here. The kept one behind it moves to the front and starts to show within this call.
    queue->reset();
    EXPECT_FALSE(queue->isPopupInQueue(popup));
    EXPECT_TRUE(second->isShowing());
    harness.advance(0.5);
    closeFront(second);
}

} // namespace
