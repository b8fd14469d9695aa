/*
 * Tests the driver that other engine tests rely on, running the engine on simulated time with no
 * display. Time advances in fixed steps, so durations turn into exact frame counts that can be
 * compared. The cases cover waiting for a condition, playing a drag, finding nodes during a scene
 * change, and detecting when animations have ended. The last ones launch a small application, send
 * it to the background and back, and check which application counts as the current one.
 */
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Application.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/MoveBy.h"
#include "engine/base/MoveTo.h"
#include "engine/base/RepeatForever.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/base/TransitionFade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

HeadlessDriver::Config gameScreen() {
    HeadlessDriver::Config config;
    config.framePixels = {1080, 2340};
    config.designSize = {640, 1136};
    return config;
}

// The design height is kept and the width follows the screen's shape: 1080 * 1136 / 2340 is about
// 524.3, rounded up to 525. Time is compared with a tolerance because it is a sum of sixty rounded
// steps.
TEST(HeadlessDriverTest, SetsUpTheDesignResolutionAndAFixedStep) {
    HeadlessDriver driver(gameScreen());
    EXPECT_EQ(driver.director().getWinSize(), Size(525, 1136));
    EXPECT_DOUBLE_EQ(driver.getTimeStep(), 1.0 / 60.0);
    driver.advanceSeconds(1.0);
    EXPECT_EQ(driver.getFrames(), 60u);
    EXPECT_NEAR(driver.getTime(), 1.0, 1e-4);
}

TEST(HeadlessDriverTest, AdvanceUntilStopsWhenTheConditionHoldsOrTimeRunsOut) {
    HeadlessDriver driver;
    EXPECT_TRUE(driver.advanceUntil([&] { return driver.getFrames() == 10; }, 1.0));
    EXPECT_EQ(driver.getFrames(), 10u);
    EXPECT_FALSE(driver.advanceUntil([] { return false; }, 0.5));
    EXPECT_EQ(driver.getFrames(), 40u);
}

TEST(HeadlessDriverTest, DragDeliversTheWholeGestureToANode) {
    HeadlessDriver driver(gameScreen());
    Scene* scene = Scene::create();
    driver.director().runWithScene(scene);
    Node* block = Node::create();
    block->setName("block");
    block->setContentSize({100, 100});
    block->setPosition(200, 300);
    scene->addChild(block);
    std::vector<Vec2> moves;
    bool ended = false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        // The bounding box is in the parent's coordinates. It can be compared with the touch
        // location here because the block sits directly in the scene.
        return block->getBoundingBox().containsPoint(touch->getLocation());
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        moves.push_back(touch->getDelta());
        // Adding each delta keeps the block under the finger. However the path is split, the
        // deltas add up to {100, -50}, which takes the block from {200, 300} to {300, 250}.
        block->setPosition(block->getPosition() + touch->getDelta());
    };
    listener->onTouchEnded = [&](Touch*, Event*) { ended = true; };
    driver.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, block);

    Node* found = driver.findByName("block");
    ASSERT_EQ(found, block);
    const Vec2 centre = HeadlessDriver::worldCenterOf(found);
    // The block's corner is at {200, 300}, and half its size of 100 brings the centre to {250,
    // 350}.
    EXPECT_EQ(centre, Vec2(250, 350));
    driver.drag(centre, centre + Vec2{100, -50}, 4);
    EXPECT_EQ(moves.size(), 4u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(block->getPosition(), Vec2(300, 250));
    EXPECT_EQ(driver.getFrames(), 5u);
}

// While a transition runs, the old and the new scene are both alive, and searches must reach into
// each. A transition is itself a scene, so looking for scenes by type finds it as well.
TEST(HeadlessDriverTest, FindsNodesInBothScenesOfATransition) {
    HeadlessDriver driver;
    Scene* a = Scene::create();
    driver.director().runWithScene(a);
    Node* oldNode = Node::create();
    oldNode->setTag(7);
    a->addChild(oldNode);
    Scene* b = Scene::create();
    Node* newNode = Node::create();
    newNode->setName("new");
    b->addChild(newNode);
    driver.director().replaceScene(TransitionFade::create(0.5f, b));
    driver.step();
    EXPECT_EQ(driver.findByTag(7), oldNode);
    EXPECT_EQ(driver.findByName("new"), newNode);
    EXPECT_EQ(driver.findAllOf<Scene>().size(), 3u); // the transition and its two scenes
    // Once the fade time has passed, the old scene and the transition can no longer be found.
    driver.advanceSeconds(0.5);
    EXPECT_EQ(driver.findByTag(7), nullptr);
    EXPECT_EQ(driver.find<TransitionFade>(), nullptr);
}

// The tree is described before any frame runs, so the card is still at (0, 0) with its action
// pending. The move of 0.5 seconds then takes 30 frames at 60 per second. An endless action never
// settles, so the second wait uses up its time and returns false.
TEST(HeadlessDriverTest, SettlesWhenTheAnimationsEndAndDescribesTheTree) {
    HeadlessDriver driver;
    Scene* scene = Scene::create();
    driver.director().runWithScene(scene);
    Node* card = Node::create();
    card->setName("card");
    card->setTag(666);
    scene->addChild(card, 222);
    card->runAction(MoveTo::create(0.5f, {10, 20}));
    EXPECT_NE(driver.describeTree().find("engine::Node \"card\" tag=666 z=222 at (0, 0) actions=1"),
              std::string::npos)
        << driver.describeTree();
    EXPECT_TRUE(driver.advanceUntilSettled(2.0));
    EXPECT_EQ(driver.getFrames(), 30u);
    card->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    EXPECT_FALSE(driver.advanceUntilSettled(1.0));
}

// An application shaped like the game's: it sets the resolution and the first scene on launch
// and stops the frame loop and the sound in the background.
class SampleApp final : public Application {
public:
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        director.setAnimationInterval(1.0 / 60.0);
        director.setDesignResolutionSize(640, 1136, ResolutionPolicy::FixedHeight);
        director.runWithScene(Scene::create());
        return true;
    }
    // Must mirror applicationWillEnterForeground: whatever is stopped here has to be started again
    // there, or it stays stopped after the return.
    void applicationDidEnterBackground() override {
        Director::getInstance().stopAnimation();
        AudioEngine::pauseAll();
    }
    void applicationWillEnterForeground() override {
        Director::getInstance().startAnimation();
        AudioEngine::resumeAll();
    }
};

TEST(HeadlessDriverTest, LaunchesAnApplicationAndSendsItToTheBackgroundAndBack) {
    HeadlessDriver driver;
    // Constructing the application makes it the current instance, even before it is launched.
    SampleApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_TRUE(driver.launch(app));
    EXPECT_NE(driver.getRunningScene(), nullptr);
    // The fixed-height policy keeps 1136 and derives the width from the driver's default screen,
    // which is why it is 639 and not 640.
    EXPECT_EQ(driver.director().getWinSize(), Size(639, 1136));
    driver.enterBackground();
    EXPECT_FALSE(driver.director().isAnimationRunning());
    EXPECT_TRUE(driver.audio().isPaused());
    driver.enterForeground();
    EXPECT_TRUE(driver.director().isAnimationRunning());
    EXPECT_FALSE(driver.audio().isPaused());
}

// Destroying an older application must not clear the pointer to a newer one. Only when the current
// one goes does the instance become null.
TEST(HeadlessDriverTest, TheNewestApplicationIsTheCurrentOne) {
    auto first = std::make_unique<SampleApp>();
    auto second = std::make_unique<SampleApp>(); // made before the first is destroyed
    first.reset();
    EXPECT_EQ(Application::getInstance(), second.get());
    second.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

} // namespace
} // namespace engine
