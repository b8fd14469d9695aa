/*
 * Checks how the Director changes scenes, maps window pixels to design units and decides whether
 * there is work to do. Scene changes are requests: replaceScene() and end() only note them, and
 * the next frame driven by the HeadlessDriver carries them out, so cases call step() before
 * looking at the result. LoggingScene writes its hooks into a shared log, which turns the order of
 * exit, enter and destruction into a list that can be compared. runWithScene() on an empty
 * director is the exception and enters the scene at once.
 */
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/MoveBy.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionFade.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A scene that logs its hooks as "<name>:<hook>".
class LoggingScene final : public Scene {
public:
    // The arguments are passed on to init(). The log is kept by address, so it has to outlive the
    // scene, whose destructor still writes to it.
    static LoggingScene* create(const std::string& name, Log& log) {
        return createAndInit<LoggingScene>(name, log);
    }
    bool init(const std::string& name, Log& log) {
        // Both members are set before Scene::init(), so the log is available to any hook or
        // destructor that runs afterwards.
        m_name = name;
        m_log = &log;
        return Scene::init();
    }
    ~LoggingScene() override { m_log->push_back(m_name + ":destroyed"); }
    void onEnter() override {
        // The base hook runs first here and in the other overrides, so an entry means that the
        // scene's own work for that step is done.
        Scene::onEnter();
        m_log->push_back(m_name + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(m_name + ":enterFinished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        m_log->push_back(m_name + ":exitStarted");
    }
    void onExit() override {
        Scene::onExit();
        m_log->push_back(m_name + ":exit");
    }

private:
    std::string m_name;
    Log* m_log = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { driver = std::make_unique<HeadlessDriver>(); }
    // The driver has to go before the log. Members are destroyed in reverse order of declaration,
    // so without this reset the log would vanish first, and scenes destroyed along with the driver
    // would write to it.
    void TearDown() override { driver.reset(); }
    Director& director() { return driver->director(); }

    std::unique_ptr<HeadlessDriver> driver;
    Log log;
};

// The old scene leaves completely before the new one enters. It is destroyed last, after the new
// scene's hooks, so it still exists while the change is going on.
TEST_F(DirectorTest, ReplacingRunsTheOldExitThenTheNewEnterAtTheEndOfTheFrame) {
    director().runWithScene(LoggingScene::create("a", log));
    EXPECT_EQ(log, (Log{"a:enter", "a:enterFinished"}));
    log.clear();
    Scene* b = LoggingScene::create("b", log);
    director().replaceScene(b);
    EXPECT_TRUE(log.empty()); // nothing changes inside a handler
    driver->step();
    EXPECT_EQ(log, (Log{"a:exitStarted", "a:exit", "b:enter", "b:enterFinished", "a:destroyed"}));
    EXPECT_EQ(director().getRunningScene(), b);
}

// With a transition both scenes are on stage for a while: b enters while a has only begun its
// exit. The remaining two hooks come when the 0.5 s are over, and input stays disabled in between.
TEST_F(DirectorTest, TransitionEntersTheNewSceneFirstAndExitsTheOldOneAtTheEnd) {
    director().runWithScene(LoggingScene::create("a", log));
    log.clear();
    Scene* b = LoggingScene::create("b", log);
    director().replaceScene(TransitionFade::create(0.5f, b));
    driver->step();
    EXPECT_EQ(log, (Log{"a:exitStarted", "b:enter"}));
    EXPECT_FALSE(director().getEventDispatcher().isEnabled());
    log.clear();
    driver->advanceSeconds(0.5);
    EXPECT_EQ(log, (Log{"a:exit", "b:enterFinished", "a:destroyed"}));
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

TEST_F(DirectorTest, FadeSwapsTheScenesAtItsMidpointThroughTheColour) {
    Scene* a = Scene::create();
    director().runWithScene(a);
    Scene* b = Scene::create();
    // The overlay reaches full alpha at half of the one second, frame 30, which is when the scenes
    // can be swapped unseen. Frame 15 is half of that rise, about 128. One frame changes alpha by
    // 8.5, so a tolerance of 5 catches a result that is a frame off.
    auto* fade = TransitionFade::create(1.0f, b, Color3B::kWhite);
    director().replaceScene(fade);
    driver->step(); // the transition starts
    EXPECT_FALSE(b->isVisible());
    driver->advanceFrames(15);
    EXPECT_NEAR(fade->getOverlayColor().a, 128, 5);
    EXPECT_EQ(fade->getOverlayColor().r, 255);
    driver->advanceFrames(15);
    EXPECT_EQ(fade->getOverlayColor().a, 255);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(director().isAnimating());
    driver->advanceFrames(30);
    EXPECT_EQ(director().getRunningScene(), b);
}

// The listener belongs to b, which has already entered during the fade, so only the disabled
// dispatcher keeps the first tap away. The second tap proves that the listener works and that the
// zero before it means something.
TEST_F(DirectorTest, InputIsIgnoredDuringATransition) {
    Scene* a = Scene::create();
    director().runWithScene(a);
    int touches = 0;
    Scene* b = Scene::create();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return false;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, b);
    director().replaceScene(TransitionFade::create(0.5f, b));
    driver->step();
    driver->tap({10, 10});
    EXPECT_EQ(touches, 0);
    driver->advanceSeconds(0.5);
    driver->tap({10, 10});
    EXPECT_EQ(touches, 1);
}

// The fade is cut off after 10 of its 60 frames. It first completes its handover, so a exits and b
// finishes entering, and only then does b exit. That way b gets its hooks in matched pairs, and
// input, which the fade had disabled, comes back.
TEST_F(DirectorTest, ReplacingATransitionBeforeItEndsLetsBothOfItsScenesGo) {
    director().runWithScene(LoggingScene::create("a", log));
    director().replaceScene(TransitionFade::create(1.0f, LoggingScene::create("b", log)));
    driver->advanceFrames(10);
    log.clear();
    director().replaceScene(LoggingScene::create("c", log));
    // Two steps are needed here to get through the whole log. Both old scenes are destroyed before
    // c enters, unlike in a plain replacement.
    driver->step();
    driver->step();
    EXPECT_EQ(log, (Log{"a:exit", "b:enterFinished", "b:exit", "b:destroyed", "a:destroyed", "c:enter",
                        "c:enterFinished"}));
    EXPECT_TRUE(director().getEventDispatcher().isEnabled());
}

// The request for c arrives while the director is in the middle of replacing a with b. It must
// neither be lost nor disturb that change, so c becomes the running scene one step later.
TEST_F(DirectorTest, ASceneChangeAskedForDuringAnExitWaitsForTheNextFrame) {
    Scene* a = LoggingScene::create("a", log);
    director().runWithScene(a);
    Scene* c = LoggingScene::create("c", log);
    a->setOnExitCallback([&] { director().replaceScene(c); });
    director().replaceScene(LoggingScene::create("b", log));
    driver->step();
    EXPECT_EQ(director().getRunningScene()->getReferenceCount(), 1u);
    driver->step();
    EXPECT_EQ(director().getRunningScene(), c);
}

struct ResolutionCase {
    float frameWidth, frameHeight;
    Size expectedWin;
};

// The scale is frame height / 1136 on both axes, and the width is frame width / scale, rounded up;
// the design width of 640 plays no part. For 1080 x 1920 the quotient is exactly 639, so rounding
// up must not turn a tiny float error into 640.
TEST_F(DirectorTest, FixedHeightKeepsTheHeightAndRoundsTheWidthUp) {
    const ResolutionCase cases[] = {
        {1080, 1920, {639, 1136}},
        {1536, 2048, {852, 1136}},
        {1080, 2340, {525, 1136}}, // 524.31 rounded up
        {640, 1136, {640, 1136}},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        director().setFrameSize(c.frameWidth, c.frameHeight);
        director().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
        EXPECT_EQ(director().getWinSize(), c.expectedWin);
        EXPECT_EQ(director().getVisibleSize(), c.expectedWin);
        EXPECT_EQ(director().getVisibleOrigin(), Vec2::kZero);
        EXPECT_FLOAT_EQ(director().getScaleX(), c.frameHeight / 1136.0f);
        EXPECT_FLOAT_EQ(director().getScaleY(), c.frameHeight / 1136.0f);
    }
}

// Window y runs down from the top and design y runs up from the bottom, so window (0, 1920) is
// design (0, 0). The scale is 1920 / 1136, about 1.69, which takes x = 540 to 319.5, the middle of
// the 639 wide view. Converting back must return the same pixel.
TEST_F(DirectorTest, WindowPixelsMapToDesignUnits) {
    director().setFrameSize(1080, 1920);
    director().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
    const Vec2 bottomLeft = director().convertWindowToDesign({0, 1920});
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-3f);
    const Vec2 topMiddle = director().convertWindowToDesign({540, 0});
    EXPECT_NEAR(topMiddle.x, 319.5f, 1e-3f);
    EXPECT_NEAR(topMiddle.y, 1136.0f, 1e-3f);
    const Vec2 back = director().convertDesignToWindow(topMiddle);
    EXPECT_NEAR(back.x, 540.0f, 1e-2f);
    EXPECT_NEAR(back.y, 0.0f, 1e-2f);
}

TEST_F(DirectorTest, ScenesAndLayersTakeTheWindowSize) {
    // The sizes are set before the scene is created, because the scene takes its content size from
    // the director at creation.
    director().setFrameSize(1080, 2340);
    director().setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(525, 1136));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
}

// The move covers one unit per frame and the timer ticks once per frame, so both count frames. The
// 100 frames with the loop stopped must add nothing, and on restart the time must not be caught
// up: 10 + 50 gives 60.
TEST_F(DirectorTest, StoppedFrameLoopMovesNothing) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    driver->advanceFrames(10);
    director().stopAnimation();
    driver->advanceFrames(100);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
    EXPECT_EQ(ticks, 10);
    director().startAnimation();
    driver->advanceFrames(50);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(ticks, 60);
}

// end() is a request as well, so isEnded() stays false until the next frame has taken the scene
// through its exit hooks and released it.
TEST_F(DirectorTest, EndDropsTheRunningSceneAtTheNextFrame) {
    director().runWithScene(LoggingScene::create("a", log));
    log.clear();
    director().end();
    EXPECT_FALSE(director().isEnded());
    driver->step();
    EXPECT_EQ(log, (Log{"a:exitStarted", "a:exit", "a:destroyed"}));
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, EndingDuringATouchCallsNoTouchHandler) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    int handled = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so this listener would normally be told how it ends. Ending
    // the director must drop the touch without either callback and leave no touch counted as
    // active.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchCancelled = [&](Touch*, Event*) { ++handled; };
    listener->onTouchEnded = [&](Touch*, Event*) { ++handled; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    driver->touchDown({5, 5});
    director().end();
    driver->step();
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(director().getEventDispatcher().getActiveTouchCount(), 0u);
}

// getTimeToNextWork() tells a frame loop how long it may sleep: negative for no work at all, 0 for
// a draw that is due, otherwise the seconds until the next timer.
TEST_F(DirectorTest, ReportsWhetherAnythingIsAnimatingOrDue) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    driver->step();
    // Entering the scene marked the graph as changed. The mark is cleared here, as a draw would
    // do, because otherwise the answer would be 0 instead of negative.
    Node::consumeGraphChanged();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_LT(director().getTimeToNextWork(), 0.0); // nothing at all: sleep until input
    scene->schedule([](float) {}, 2.0f, "later");
    EXPECT_NEAR(director().getTimeToNextWork(), 2.0, 1e-6);
    // The pending change takes priority over the timer, which is still about two seconds away.
    scene->setPosition(1, 0); // a change waits for a draw
    EXPECT_EQ(director().getTimeToNextWork(), 0.0);
    Node::consumeGraphChanged();
    scene->runAction(MoveBy::create(0.5f, {1, 0}));
    EXPECT_TRUE(director().isAnimating());
    driver->advanceSeconds(0.5);
    EXPECT_FALSE(director().isAnimating());
}

// Both create() calls return null when there is no scene to go to. The log must still hold just
// the first two entries, which shows that the failed attempts called no hook on the running scene.
TEST_F(DirectorTest, ATransitionWithoutAnIncomingSceneYieldsNoObjectAndLeavesTheRunningSceneAlone) {
    Scene* running = LoggingScene::create("a", log);
    director().runWithScene(running);
    driver->step();
    EXPECT_EQ(TransitionScene::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr, Color3B::kWhite), nullptr);
    driver->step();
    EXPECT_EQ(director().getRunningScene(), running);
    EXPECT_TRUE(running->isRunning());
    EXPECT_EQ(log, (Log{"a:enter", "a:enterFinished"}));
}

TEST_F(DirectorTest, ContentScaleFactorDefaultsToOne) {
    EXPECT_EQ(director().getContentScaleFactor(), 1.0f);
    director().setContentScaleFactor(2.0f);
    EXPECT_EQ(director().getContentScaleFactor(), 2.0f);
    director().reset();
    EXPECT_EQ(director().getContentScaleFactor(), 1.0f);
}

} // namespace
} // namespace engine
