#include "engine/base/ActionEase.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/MoveTo.h"
#include "engine/base/RepeatForever.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"
#include "engine/base/Spawn.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::getInstance().reset(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance().mainLoop(kFrame);
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, SequenceOfMoveDelayAndCallLandsOnTime) {
    int calls = 0;
    node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 50}), DelayTime::create(0.5f),
                                     CallFunc::create([&] { ++calls; })));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestMember) {
    node->runAction(Spawn::create(MoveTo::create(0.25f, {10, 0}), ScaleTo::create(0.5f, 2.0f)));
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(15);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverNeverEnds) {
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }))));
    frames(600);
    EXPECT_EQ(rounds, 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, EasedMoveEndsExactlyOnItsTarget) {
    node->runAction(EaseBackOut::create(MoveTo::create(0.4f, {0, 400})));
    frames(24);
    EXPECT_EQ(node->getPosition(), Vec2(0, 400));
}

} // namespace
} // namespace engine
