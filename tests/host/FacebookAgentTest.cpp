// FacebookAgent: share results reported by the host, from any thread, wait for the engine's next
// frame and reach the pending callback once, on the main thread; a host that reports with no frame
// to take them keeps at most a few.

#include "host/FacebookAgent.h"

#include "engine/base/Director.h"
#include "engine/base/MainThreadTasks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class FacebookAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::main_thread::runTasks();
        FacebookAgent::drainShareResults();
        FacebookAgent::getInstance()->setOnShareFinished(nullptr);
    }
    void TearDown() override { FacebookAgent::getInstance()->setOnShareFinished(nullptr); }

    // One frame of the engine, as the frame loop of every host runs it.
    static void frame() { engine::Director::getInstance().mainLoop(1.0f / 60); }
};

TEST_F(FacebookAgentTest, ResultWithoutPendingCallbackIsDropped) {
    FacebookAgent::postShareResult(true);
    frame();
    EXPECT_EQ(FacebookAgent::queuedShareResults(), 0U);
    std::vector<bool> got;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool shared) { got.push_back(shared); });
    frame();
    EXPECT_TRUE(got.empty()) << "an old result must not reach a newer callback";
}

TEST_F(FacebookAgentTest, ResultsFromAnotherThreadReachTheCallbackOnceInTheNextFrame) {
    std::vector<std::pair<bool, std::thread::id>> got;
    FacebookAgent::getInstance()->setOnShareFinished(
        [&](bool shared) { got.emplace_back(shared, std::this_thread::get_id()); });
    std::thread host([] {
        FacebookAgent::postShareResult(false);
        FacebookAgent::postShareResult(true);
    });
    host.join();
    EXPECT_TRUE(got.empty()) << "nothing runs on the host's thread";
    EXPECT_TRUE(engine::main_thread::hasTasks()) << "the frame loop has work to wake for";
    EXPECT_EQ(engine::Director::getInstance().getTimeToNextWork(), 0.0);

    frame();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_FALSE(got[0].first) << "the oldest result is delivered first";
    EXPECT_EQ(got[0].second, std::this_thread::get_id());
    EXPECT_FALSE(FacebookAgent::getInstance()->getOnShareFinished());
    EXPECT_EQ(FacebookAgent::queuedShareResults(), 0U);
    EXPECT_FALSE(engine::main_thread::hasTasks());
}

TEST_F(FacebookAgentTest, CallbackMaySetTheNextOne) {
    std::vector<bool> got;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool first) {
        got.push_back(first);
        FacebookAgent::getInstance()->setOnShareFinished([&](bool second) { got.push_back(second); });
    });
    FacebookAgent::postShareResult(true);
    FacebookAgent::postShareResult(false);
    frame();
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

TEST_F(FacebookAgentTest, ReportsWithNoFrameToTakeThemKeepOnlyTheNewest) {
    // A host reporting over and over while the game's frames stand still (in the background).
    for (int i = 0; i < 1000; ++i)
        FacebookAgent::postShareResult(i % 2 == 0);
    EXPECT_EQ(FacebookAgent::queuedShareResults(), FacebookAgent::kMaxQueuedResults);

    std::vector<bool> got;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool shared) { got.push_back(shared); });
    engine::main_thread::runTasks();
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0], (1000 - FacebookAgent::kMaxQueuedResults) % 2 == 0) << "the oldest kept result";
    EXPECT_FALSE(engine::main_thread::hasTasks());

    // Once delivered, the next report asks the main thread again.
    FacebookAgent::postShareResult(true);
    EXPECT_TRUE(engine::main_thread::hasTasks());
    frame();
    EXPECT_EQ(FacebookAgent::queuedShareResults(), 0U);
}

} // namespace
