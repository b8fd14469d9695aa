// FacebookAgent: share results reported by the host wait for the game's frame and reach the pending
// callback once.

#include "host/FacebookAgent.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Exercises the queue between postShareResult and drainShareResults, and the single callback
// waiting for its outcome. Queue and callback outlive a test, so SetUp empties both. TearDown
// clears the callback because the lambdas refer to local variables of the test that has just
// ended.
class FacebookAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        FacebookAgent::drainShareResults();
        FacebookAgent::getInstance()->setOnShareFinished(nullptr);
    }
    void TearDown() override { FacebookAgent::getInstance()->setOnShareFinished(nullptr); }
};

TEST_F(FacebookAgentTest, ResultWithoutPendingCallbackIsDropped) {
    FacebookAgent::postShareResult(true);
    // The return value counts results taken from the queue, including one that had no callback to
    // go to.
    EXPECT_EQ(FacebookAgent::drainShareResults(), 1U);
    std::vector<bool> got;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool shared) { got.push_back(shared); });
    EXPECT_EQ(FacebookAgent::drainShareResults(), 0U);
    EXPECT_TRUE(got.empty()) << "an old result must not reach a newer callback";
}

TEST_F(FacebookAgentTest, CallbackRunsOnceOnTheDrainingThread) {
    std::vector<std::pair<bool, std::thread::id>> got;
    FacebookAgent::getInstance()->setOnShareFinished(
        [&](bool shared) { got.emplace_back(shared, std::this_thread::get_id()); });
    std::thread host([] {
        FacebookAgent::postShareResult(false);
        FacebookAgent::postShareResult(true);
    });
    // Joining first guarantees that both results are queued, in posting order, before the drain.
    host.join();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(FacebookAgent::drainShareResults(), 2U);
    ASSERT_EQ(got.size(), 1U);
    EXPECT_FALSE(got[0].first) << "the oldest result is delivered first";
    EXPECT_EQ(got[0].second, std::this_thread::get_id());
    EXPECT_FALSE(FacebookAgent::getInstance()->getOnShareFinished());
}

TEST_F(FacebookAgentTest, CallbackMaySetTheNextOne) {
    std::vector<bool> got;
    // The callback replaces itself while it runs. This works only if the agent lets go of the old
    // callback before calling it; clearing afterwards would erase the new one, and the second
    // result would be lost.
    FacebookAgent::getInstance()->setOnShareFinished([&](bool first) {
        got.push_back(first);
        FacebookAgent::getInstance()->setOnShareFinished([&](bool second) { got.push_back(second); });
    });
    FacebookAgent::postShareResult(true);
    FacebookAgent::postShareResult(false);
    FacebookAgent::drainShareResults();
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

} // namespace
