/*
 * Runs actions on nodes under a headless clock and checks where the nodes stand after a chosen
 * number of frames. A case hands an action to runAction(), moves time on through driver, then
 * reads the node's state or its count of running actions. The fixture supplies driver, scene and a
 * node at the origin that is already running in the scene. A frame lasts 1/60 s, so 0.5 s is 30
 * frames, except where a case builds its own driver. The EaseCurveTest cases need no clock and
 * call easeValue() directly.
 */
#include "engine/base/ActionEase.h"
#include "engine/base/ActionFloat.h"
#include "engine/base/BezierTo.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/FadeIn.h"
#include "engine/base/FadeOut.h"
#include "engine/base/Hide.h"
#include "engine/base/JumpBy.h"
#include "engine/base/JumpTo.h"
#include "engine/base/MoveBy.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Node.h"
#include "engine/base/Place.h"
#include "engine/base/ProgressFromTo.h"
#include "engine/base/ProgressTarget.h"
#include "engine/base/ProgressTo.h"
#include "engine/base/RemoveSelf.h"
#include "engine/base/Repeat.h"
#include "engine/base/RepeatForever.h"
#include "engine/base/RotateBy.h"
#include "engine/base/RotateTo.h"
#include "engine/base/ScaleBy.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"
#include "engine/base/Show.h"
#include "engine/base/Spawn.h"
#include "engine/base/TintTo.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/engine/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using ActionTest = RunningNodeTest;

// The whole sequence lasts 0.5 s of move plus 0.5 s of delay, which is 60 frames. Both the
// callback and the removal of the finished sequence must fall on frame 60, neither one earlier nor
// one later.
TEST_F(ActionTest, SequenceOfMoveDelayAndCallLandsOnTime) {
    int calls = 0;
    node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 50}), DelayTime::create(0.5f),
                                     CallFunc::create([&] { ++calls; })));
    // Frame 15 is 0.25 s, half of the move, so x is half of 100.
    driver->advanceFrames(15);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
    driver->advanceFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    // This reaches frame 59, one short of the end of the delay. Rounding in the summed frame times
    // must not fire the callback here.
    driver->advanceFrames(29);
    EXPECT_EQ(calls, 0);
    driver->advanceFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextMember) {
    // With 0.1 s frames a 0.15 s move ends in the middle of a frame; the rest of that frame
    // already belongs to the second move.
    HeadlessDriver::Config config;
    config.timeStep = 0.1;
    // The fixture's scene and node ran on the driver that is replaced here, so both are made again
    // for the new one.
    driver = std::make_unique<HeadlessDriver>(config);
    scene = Scene::create();
    driver->director().runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create(MoveBy::create(0.15f, {30, 0}), MoveBy::create(0.1f, {0, 10})));
    // Two frames make 0.2 s. The first move takes 0.15 s, and the 0.05 s left over is half of the
    // second move's 0.1 s, so y is already 5. If the leftover were dropped, y would still be 0.
    driver->advanceFrames(2);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 5.0f, 1e-4f);
    driver->advanceFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 10));
}

// The move ends at frame 15 and the scale at frame 30. The spawn counts as one running action
// throughout and stays until its last member is done, so the count is 1 at frame 29 and 0 at frame
// 30.
TEST_F(ActionTest, SpawnEndsWithItsLongestMember) {
    node->runAction(Spawn::create(MoveTo::create(0.25f, {10, 0}), ScaleTo::create(0.5f, 2.0f)));
    driver->advanceFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver->advanceFrames(14);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver->advanceFrames(1);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsCountAndRepeatForeverNeverEnds) {
    int finite = 0;
    int forever = 0;
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++finite; })), 3));
    other->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++forever; }))));
    driver->advanceSeconds(10.0);
    EXPECT_EQ(finite, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(forever, 100);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

// A pass of this sequence takes no time, so a loop that kept starting passes until the frame's
// time was used up would never return. One pass per frame is the rule that keeps it finite.
TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    driver->advanceFrames(5);
    EXPECT_EQ(calls, 5);
}

// One row of the end value table. make is a factory, so an action is created just before it is run
// and not while the table is built, ahead of the frames that earlier rows advance.
struct EndValueCase {
    std::string name;
    std::function<Action*()> make;
    std::function<void(const Node*)> check;
};

// The checks use exact equality, even on floats: the last step has to land on the end value
// itself, not on a sum of small steps. Relative actions are checked against the start state set in
// the loop below: MoveBy gives (1 + 10, 2 + 20), ScaleBy gives 0.5 * 3 = 1.5, and RotateBy gives
// 10 + 450 = 460, which is not wrapped to 100.
TEST_F(ActionTest, EveryActionLandsExactlyOnItsEndValue) {
    const std::vector<EndValueCase> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.3f, {7.3f, -2.1f});
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7.3f, -2.1f)); }},
        {"MoveBy",
         [] {
             return MoveBy::create(0.3f, {10, 20});
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(11, 22)); }},
        {"ScaleTo xy", [] { return ScaleTo::create(0.3f, 0.4f, 1.7f); },
         [](const Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.4f);
             EXPECT_EQ(n->getScaleY(), 1.7f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.3f, 3.0f); },
         [](const Node* n) { EXPECT_EQ(n->getScale(), 1.5f); }},
        {"FadeOut", [] { return FadeOut::create(0.2f); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.2f); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(0.2f, 150); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
        {"TintTo", [] { return TintTo::create(0.2f, 10, 20, 30); },
         [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"RotateBy", [] { return RotateBy::create(0.2f, 450.0f); },
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 460.0f); }},
        {"JumpBy",
         [] {
             // Three hops of height 80 end at the start height, so only the offset of 100 remains
             // and the node lands on (101, 2).
             return JumpBy::create(0.5f, {100, 0}, 80.0f, 3);
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(101, 2)); }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {-5, 9}, 80.0f, 2);
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-5, 9)); }},
        {"BezierTo",
         [] {
             // The first two points are controls and the third is the end. All are absolute
             // positions, so the start at (1, 2) does not shift the result.
             return BezierTo::create(0.8f, {{-70, -120}, {-30, -50}, {0, 80}});
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 80)); }},
        {"Place",
         [] {
             return Place::create({3, 4});
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3, 4)); }},
        {"Hide", [] { return Hide::create(); }, [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"eased ScaleTo", [] { return EaseCircleOut::create(ScaleTo::create(0.6f, 0.0f)); },
         [](const Node* n) { EXPECT_EQ(n->getScale(), 0.0f); }},
        {"rate-eased MoveTo",
         [] {
             return EaseIn::create(MoveTo::create(0.5f, {9, 9}), 0.5f);
         },
         [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(9, 9)); }},
    };
    for (const EndValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        // None of these start values is a default or an end value from the table, so an action
        // that did nothing, or a relative one that ignored its start, would fail its check.
        target->setPosition(1, 2);
        target->setScale(0.5f);
        target->setRotation(10.0f);
        target->setOpacity(100);
        scene->addChild(target);
        target->runAction(c.make());
        // One second is longer than the longest row, the 0.8 s Bezier, so the action must also
        // have left the node by now.
        driver->advanceSeconds(1.0);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
        c.check(target);
    }
}

// Going from 350 to 10 directly would be a turn of -340 degrees. The short way is +20, so halfway,
// at frame 6 of 12, the angle is near 360.
TEST_F(ActionTest, RotateToTakesTheShortWay) {
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(0.2f, 10.0f));
    driver->advanceFrames(6);
    EXPECT_GT(node->getRotation(), 350.0f); // turning clockwise through 360
    driver->advanceFrames(6);
    // The final angle may be stored as 370 rather than 10, so it is reduced modulo 360 before it
    // is compared.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 10.0f, 1e-3f);
}

// Two hops share one second, so a hop takes 30 frames: its top is at frame 15 and its landing at
// frame 30. The offset is zero, which leaves the height of the hop as the only movement.
TEST_F(ActionTest, JumpRisesToItsHeightBetweenLandings) {
    node->runAction(JumpBy::create(1.0f, {0, 0}, 50.0f, 2));
    driver->advanceFrames(15); // the top of the first hop
    EXPECT_NEAR(node->getPositionY(), 50.0f, 0.1f);
    driver->advanceFrames(15); // the first landing
    EXPECT_NEAR(node->getPositionY(), 0.0f, 0.1f);
}

// At half time the cubic weights are 1/8, 3/8, 3/8 and 1/8 for the start at the origin, the two
// controls and the end. That gives x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
TEST_F(ActionTest, BezierPassesThroughTheCurve) {
    node->runAction(BezierTo::create(1.0f, {{0, 100}, {100, 100}, {100, 0}}));
    driver->advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 75.0f, 0.01f);
}

// Equality is exact because an action's end value depends on the eased time being exactly 1 there.
// The usual exponential-in formula 2^(10(t - 1)) gives about 0.001 at t = 0, so such a curve has
// to treat its end points separately.
TEST(EaseCurveTest, EveryCurveHitsItsEndPoints) {
    // The list is kept by hand: a curve added to the enum is covered only once it is added here.
    const EaseCurve curves[] = {
        EaseCurve::Linear,           EaseCurve::RateIn,        EaseCurve::RateOut,
        EaseCurve::RateInOut,        EaseCurve::SineIn,        EaseCurve::SineOut,
        EaseCurve::SineInOut,        EaseCurve::ExponentialIn, EaseCurve::ExponentialOut,
        EaseCurve::ExponentialInOut, EaseCurve::BackIn,        EaseCurve::BackOut,
        EaseCurve::BackInOut,        EaseCurve::CircleIn,      EaseCurve::CircleOut,
        EaseCurve::CircleInOut};
    for (EaseCurve curve : curves) {
        SCOPED_TRACE(static_cast<int>(curve));
        EXPECT_EQ(easeValue(curve, 0.0f, 0.5f), 0.0f);
        EXPECT_EQ(easeValue(curve, 1.0f, 0.5f), 1.0f);
    }
}

// A back-out ease carries a scale or a move past its end before it settles there: the eased time
// beyond 1 is the overshoot, not the end.
TEST_F(ActionTest, EasedScalesAndMovesOvershootThenSettleOnTheirEnd) {
    // The scale covers 0.4, so a peak above 1.02 means an overshoot of more than 5 percent of the
    // way. For the moves, 102 of 100 and 51 of 50 ask for more than 2 percent.
    node->setScale(0.6f);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)));
    node->runAction(EaseBackOut::create(MoveTo::create(0.4f, {100, 0})));
    auto* byNode = Node::create();
    scene->addChild(byNode);
    byNode->runAction(EaseBackOut::create(MoveBy::create(0.4f, {0, 50})));
    float widest = 0.0f;
    float furthest = 0.0f;
    float highest = 0.0f;
    // The overshoot exists only in mid-flight, so the peaks are sampled after each frame. The 30
    // frames outlast the 24 of the actions, which leaves the settled values for the checks below.
    for (int frame = 0; frame < 30; ++frame) {
        driver->advanceFrames(1);
        widest = std::max(widest, node->getScale());
        furthest = std::max(furthest, node->getPosition().x);
        highest = std::max(highest, byNode->getPosition().y);
    }
    EXPECT_GT(widest, 1.02f);
    EXPECT_GT(furthest, 102.0f);
    EXPECT_GT(highest, 51.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 0}));
    EXPECT_EQ(byNode->getPosition(), (Vec2{0, 50}));
}

// The bounds sit just under the usual formulas: 1 - 2^(-3) = 0.875 for ExponentialOut at 0.3, and
// sqrt(0.75), about 0.866, for CircleOut at 0.5.
TEST(EaseCurveTest, CurvesHaveTheirShape) {
    EXPECT_LT(easeValue(EaseCurve::BackIn, 0.2f), 0.0f);  // pulls back first
    EXPECT_GT(easeValue(EaseCurve::BackOut, 0.8f), 1.0f); // overshoots
    EXPECT_GT(easeValue(EaseCurve::ExponentialOut, 0.3f), 0.85f);
    EXPECT_LT(easeValue(EaseCurve::SineIn, 0.5f), 0.5f);
    EXPECT_GT(easeValue(EaseCurve::CircleOut, 0.5f), 0.85f);
    EXPECT_FLOAT_EQ(easeValue(EaseCurve::RateIn, 0.25f, 0.5f), 0.5f); // 0.25^0.5
}

// The callback runs once per frame for 30 frames and falls silent in the second half of the
// second. The start value 2 is not reported by itself: values[i] belongs to frame i + 1, so
// values[14] is the halfway value 2 + 6 / 2 = 5.
TEST_F(ActionTest, FloatTweenReportsEachStepAndEndsOnTheLastValue) {
    std::vector<float> values;
    node->runAction(ActionFloat::create(0.5f, 2.0f, 8.0f, [&](float v) { values.push_back(v); }));
    driver->advanceSeconds(1.0);
    ASSERT_EQ(values.size(), 30u);
    EXPECT_NEAR(values[14], 5.0f, 1e-4f);
    EXPECT_EQ(values.back(), 8.0f);
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_GT(values[i], values[i - 1]);
}

// A node that also implements ProgressTarget and records what it is given. getPercentage() has to
// return the latest value, or 0 before the first one, because ProgressTo takes its starting point
// from the target.
class Bar final : public Node, public ProgressTarget {
public:
    static Bar* create() { return createAndInit<Bar>(); }
    void setPercentage(float p) override { percentages.push_back(p); }
    float getPercentage() const override { return percentages.empty() ? 0.0f : percentages.back(); }
    std::vector<float> percentages;
};

TEST_F(ActionTest, ProgressTweensDriveAProgressTarget) {
    Bar* bar = Bar::create();
    scene->addChild(bar);
    bool done = false;
    bar->runAction(Sequence::create(EaseSineIn::create(ProgressFromTo::create(1.0f, 0.0f, 100.0f)),
                                    CallFunc::create([&] { done = true; })));
    driver->advanceFrames(30);
    // Halfway through, sine-in has covered 1 - cos(pi / 4), about 0.293 of the way, so the bar
    // stands near 29.3 and not at 50.
    EXPECT_NEAR(bar->getPercentage(), 100.0f * (1.0f - std::cos(3.14159265f / 4.0f)), 0.01f);
    driver->advanceFrames(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
    // No start value is given here. The tween runs from the bar's current 100 to 40, which makes
    // 70 the halfway value.
    bar->runAction(ProgressTo::create(0.5f, 40.0f));
    driver->advanceFrames(15);
    EXPECT_NEAR(bar->getPercentage(), 70.0f, 0.01f);
    // A node without the interface just lets the time pass.
    node->runAction(ProgressTo::create(0.1f, 50.0f));
    driver->advanceFrames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Two actions share tag 2 to show the order: lookup and stopActionByTag() take the one added
// first, while stopAllActionsByTag() takes all that remain with the tag. The fade with tag 5 must
// survive both.
TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* first = node->runAction(MoveBy::create(1.0f, {10, 0}));
    first->setTag(2);
    Action* second = node->runAction(ScaleTo::create(1.0f, 2.0f));
    second->setTag(2);
    node->runAction(FadeOut::create(1.0f))->setTag(5);
    EXPECT_EQ(node->getActionByTag(2), first);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopActionByTag(2);
    EXPECT_EQ(node->getActionByTag(2), second);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    driver->advanceFrames(10);
    EXPECT_EQ(node->getPosition(), Vec2::kZero); // stopped where it stood
}

// The 60 frames spent outside the scene must not count towards the move. Once added, the node
// still needs the full 30 frames to arrive.
TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunning) {
    Node* loose = Node::create();
    loose->runAction(MoveTo::create(0.5f, {10, 0}));
    driver->advanceFrames(60);
    EXPECT_EQ(loose->getPosition(), Vec2::kZero);
    scene->addChild(loose);
    driver->advanceFrames(30);
    EXPECT_EQ(loose->getPosition(), Vec2(10, 0));
}

// A new node's first reference belongs to the release pool. After one step only the reference held
// through the running action is left, hence the count of 1. The pointer must not be used after
// stopAllActions(), which gives that last one up.
TEST_F(ActionTest, ARunningActionKeepsItsNodeAlive) {
    Node* loose = Node::create();
    loose->runAction(MoveTo::create(0.5f, {10, 0}));
    driver->step(); // the release pool drops its reference
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    loose->stopAllActions(); // frees it; the sanitizer build checks nothing is left
}

// The callback removes the node whose sequence is being run at that moment, so the action code
// must cope with losing its target in mid-step. The unrelated move on the same node has to go as
// well.
TEST_F(ActionTest, CallbackMayRemoveItsNodeWithCleanup) {
    Node* child = Node::create();
    scene->addChild(child);
    int after = 0;
    child->runAction(Sequence::create(CallFunc::create([child] { child->removeFromParent(); }),
                                      CallFunc::create([&] { ++after; })));
    child->runAction(MoveBy::create(1.0f, {1, 1}));
    driver->advanceFrames(3);
    EXPECT_EQ(scene->getChildrenCount(), 1u); // only `node`
    EXPECT_EQ(after, 0);                      // cleanup stopped the rest of the sequence
}

TEST_F(ActionTest, RemoveSelfInsideASequenceFreesTheNode) {
    Node* child = Node::create();
    scene->addChild(child);
    child->runAction(Sequence::create(ScaleTo::create(0.1f, 0.1f), RemoveSelf::create()));
    driver->advanceSeconds(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// The first callback comes at frame 6 and stops the very sequence that is calling it, together
// with the long move. Only the new sequence is then left, and it fires at frame 12.
TEST_F(ActionTest, CallbackMayStopAllActionsAndStartNewOnes) {
    bool restarted = false;
    node->runAction(MoveBy::create(10.0f, {100, 0}));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();
                                         node->runAction(
                                             Sequence::create(DelayTime::create(0.1f),
                                                              CallFunc::create([&] { restarted = true; })));
                                     })));
    driver->advanceFrames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver->advanceFrames(5);
    EXPECT_FALSE(restarted); // the new action's clock starts on the frame after it was run
    driver->advanceFrames(1);
    EXPECT_TRUE(restarted);
}

// Hide takes no time, so the delay starts in the same frame and its 6 frames are over within the 7
// advanced here.
TEST_F(ActionTest, ShowAndHideInASequence) {
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()));
    driver->step();
    EXPECT_FALSE(node->isVisible());
    driver->advanceFrames(6);
    EXPECT_TRUE(node->isVisible());
}

// The second runAction() with the same action is ignored: the action stays with its first node and
// runs at normal speed, giving 10 and not 20.
TEST_F(ActionTest, AnActionAlreadyRunningIsNotStartedTwice) {
    Node* other = Node::create();
    scene->addChild(other);
    Action* move = node->runAction(MoveBy::create(0.5f, {10, 0}));
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    driver->advanceSeconds(0.5);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
}

} // namespace
} // namespace engine
