/*
 * Checks when scheduled callbacks run, how often, and what happens when they are replaced, paused
 * or removed, also from inside a callback. Time passes only when a test advances the headless
 * driver, so runs can be counted exactly: sixty frames make one second. Most callbacks just raise
 * a local counter, which the test compares after each advance. The callbacks capture those locals
 * by reference, so a schedule must not run after its test's locals are gone.
 */
#include "engine/base/Scheduler.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/engine/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

using SchedulerTest = RunningNodeTest;

// `repeat` counts the runs after the first, so 5 gives six runs. `expectedFirstRun` is in seconds
// from the moment of scheduling.
struct CountCase {
    float interval;
    unsigned repeat;
    float delay;
    double runFor;
    int expectedRuns;
    double expectedFirstRun;
};

TEST_F(SchedulerTest, RunsRepeatPlusOneTimesAtTheInterval) {
    // With no delay the first run comes after one interval, not at once. The third row runs at
    // 2.0, 2.5 and 3.0 s.
    const CountCase cases[] = {
        {1.0f, 5, 0.0f, 10.0, 6, 1.0},                     // a countdown: ticks at 1..6 s
        {0.1f, 0, 0.1f, 1.0, 1, 0.1},                      // a single check 0.1 s later
        {0.5f, 2, 2.0f, 10.0, 3, 2.0},                     // first after the delay, then every interval
        {0.25f, Node::kRepeatForever, 0.0f, 2.0, 8, 0.25}, // until unscheduled
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.expectedRuns);
        std::vector<double> runs;
        // The driver's clock carries on from case to case, so each case measures from its own
        // start.
        const double start = driver->getTime();
        // Inside a callback the clock still shows the start of the step, so one step is added to
        // get the time the run belongs to.
        node->schedule([&](float) { runs.push_back(driver->getTime() + driver->getTimeStep() - start); },
                       c.interval, c.repeat, c.delay, "tick");
        driver->advanceSeconds(c.runFor);
        ASSERT_EQ(static_cast<int>(runs.size()), c.expectedRuns);
        EXPECT_NEAR(runs.front(), c.expectedFirstRun, 1e-3);
        // The endless case would otherwise keep a callback that refers to `runs` and `start`,
        // which end with this iteration.
        node->unschedule("tick");
    }
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAfterItsDelay) {
    int runs = 0;
    node->scheduleOnce([&](float) { ++runs; }, 0.5f, "once");
    // Half a second is 30 frames, so the callback is not yet due after 29.
    driver->advanceFrames(29);
    EXPECT_EQ(runs, 0);
    driver->advanceFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(node->isScheduled("once"));
    driver->advanceSeconds(2.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, KeysTellSchedulesApart) {
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, "a");
    node->schedule([&](float) { ++b; }, "b");
    driver->advanceFrames(3);
    node->unschedule("a");
    driver->advanceFrames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 6);
    // Scheduling a key again replaces it instead of adding a second one.
    node->schedule([&](float) { b += 100; }, "b");
    driver->advanceFrames(1);
    // 6 + 100; had the old callback stayed beside the new one, it would be 107.
    EXPECT_EQ(b, 106);
    node->unscheduleAllCallbacks();
    driver->advanceFrames(3);
    EXPECT_EQ(b, 106);
    EXPECT_FALSE(node->isScheduled("b"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleEverythingOfItsTarget) {
    int countdown = 0;
    int check = 0;
    node->schedule([&](float) { ++countdown; }, 1.0f, 5, 0.0f, "countdown");
    node->schedule(
        [&](float) {
            ++check;
            node->unscheduleAllCallbacks();
        },
        0.1f, 0, 0.1f, "check");
    // The check comes at 0.1 s, before the countdown's first tick at 1 s, so the countdown never
    // runs.
    driver->advanceSeconds(3.0);
    EXPECT_EQ(check, 1);
    EXPECT_EQ(countdown, 0);
}

TEST_F(SchedulerTest, SchedulesPauseWhileTheNodeIsOutOfTheScene) {
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "tick");
    driver->advanceFrames(2);
    // The test's own reference carries the node from its removal to the next addChild.
    node->retain();
    node->removeFromParentAndCleanup(false);
    driver->advanceFrames(5);
    EXPECT_EQ(runs, 2);
    scene->addChild(node);
    node->release();
    driver->advanceFrames(2);
    EXPECT_EQ(runs, 4);
    // Removing with cleanup drops the schedule for good.
    node->retain();
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
}

TEST_F(SchedulerTest, AScheduleKeepsItsTargetAliveUntilUnscheduled) {
    Node* loose = Node::create();
    int runs = 0;
    scene->addChild(loose);
    loose->schedule([&](float) { ++runs; }, "tick");
    loose->retain();
    loose->removeFromParentAndCleanup(false);
    loose->release();
    driver->advanceFrames(3); // the schedule's reference keeps it (paused, off the scene)
    // The scene's and the test's references are gone, so the one left is the schedule's.
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    loose->unscheduleAllCallbacks(); // frees it
    EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNode) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    int runs = 0;
    doomed->schedule(
        [&runs, doomed](float) {
            ++runs;
            doomed->removeFromParent(); // the last reference goes once the callback returns
        },
        0.1f, "tick");
    int later = 0;
    node->schedule([&](float) { ++later; }, 0.1f, "later"); // scheduled after it: still runs
    driver->advanceSeconds(1.0);
    EXPECT_EQ(runs, 1);
    // Ten runs in one second show that the removal did not cost the next schedule its turn in that
    // frame.
    EXPECT_EQ(later, 10);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// Adds up the steps it is given, so a test can check both the number of updates and the time they
// cover.
class Ticker final : public Node {
public:
    static Ticker* create() { return createAndInit<Ticker>(); }
    void update(float dt) override {
        Node::update(dt);
        total += dt;
        ++calls;
    }
    float total = 0.0f;
    int calls = 0;
};

TEST_F(SchedulerTest, ScheduledUpdateRunsEveryFrameWithTheStep) {
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    driver->advanceFrames(60);
    EXPECT_EQ(ticker->calls, 60);
    EXPECT_NEAR(ticker->total, 1.0f, 1e-4f);
    ticker->unscheduleUpdate();
    driver->advanceFrames(5);
    EXPECT_EQ(ticker->calls, 60);
}

TEST_F(SchedulerTest, ReportsWhenTheNextScheduleIsDue) {
    Scheduler& scheduler = driver->director().getScheduler();
    // A negative time means that nothing is scheduled.
    EXPECT_LT(scheduler.getTimeToNextDue(), 0.0);
    node->schedule([](float) {}, 2.0f, "later");
    EXPECT_NEAR(scheduler.getTimeToNextDue(), 2.0, 1e-9);
    driver->advanceSeconds(0.5);
    EXPECT_NEAR(scheduler.getTimeToNextDue(), 1.5, 1e-3);
}

} // namespace
} // namespace engine
