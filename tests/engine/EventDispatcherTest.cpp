/*
 * Plays scripted touches and key presses into a running scene and checks which listeners hear
 * them, in what order and for how long. The touch cases put boxes in the scene, let their handlers
 * append to a shared log, and compare the whole log, so an extra call fails a test just as a
 * missing one does. The scene and the driver come from the base fixture, and the dispatcher under
 * test is the one owned by the driver's director. Later cases change the tree or the listeners
 * during a touch, and the last ones cover keys and the lifetime of listeners.
 */
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/engine/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

class EventDispatcherTest : public RunningSceneTest {
protected:
    EventDispatcher& dispatcher() { return driver->director().getEventDispatcher(); }

    // A 100 x 100 box at `position` under `parent`, whose listener logs "<name>:<phase>" and
    // claims touches that land inside it when `claims`.
    Node* box(Node* parent, const std::string& name, int z, Vec2 position = {0, 0}, bool claims = true,
              bool swallow = true) {
        // The node is held by its parent once added, so the raw pointer returned stays usable only
        // while the node is in the tree or retained by the test.
        Node* node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(position);
        parent->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Logging comes before the hit test, so a box that declines a touch still leaves "began"
        // in the log. That is how the tests see who was asked, not just who claimed. For a box at
        // {50, 0}, a touch at {25, 50} becomes local {-25, 50}, which is outside, and the handler
        // returns false.
        listener->onTouchBegan = [=, this](Touch* touch, Event*) {
            log.push_back(name + ":began");
            const Vec2 local = node->convertTouchToNodeSpace(touch);
            return claims && Rect{Vec2::kZero, node->getContentSize()}.containsPoint(local);
        };
        listener->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + ":moved"); };
        listener->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [=, this](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        // Names must be unique within a test, since a second box with the same name replaces the
        // first one's entry.
        listeners[name] = listener;
        return node;
    }

    // Grows across gestures. Tests that play a second gesture clear it first so that the next
    // comparison starts from nothing.
    std::vector<std::string> log;
    // Plain pointers that own nothing: an entry dangles once its listener is freed. Looking up an
    // unknown name with [] inserts a null pointer, so a misspelt name crashes on use.
    std::map<std::string, EventListenerTouchOneByOne*> listeners;
};

using Log = std::vector<std::string>;

// No box claims, so nothing stops the touch and the log is the exact reverse of the drawing order.
// A child with negative z comes after its own parent. There are no "ended" entries because nobody
// owns the touch.
TEST_F(EventDispatcherTest, TheNodeDrawnOnTopIsAskedFirst) {
    // Drawing order: under (z -1 of mid), mid, over (z 1 of mid), top (z 5 in the scene).
    Node* mid = box(scene, "mid", 0, {0, 0}, false);
    box(mid, "under", -1, {0, 0}, false);
    box(mid, "over", 1, {0, 0}, false);
    box(scene, "top", 5, {0, 0}, false);
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"top:began", "over:began", "mid:began", "under:began"}));
}

// With equal z the sibling added later is drawn on top, so insertion order decides who is asked.
TEST_F(EventDispatcherTest, EqualZOrdersAskTheLaterSiblingFirst) {
    box(scene, "first", 0, {0, 0}, false);
    box(scene, "second", 0, {0, 0}, false);
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"second:began", "first:began"}));
}

// "below" spans x 0 to 100 and "above" x 50 to 150, so x 75 hits both while x 25 hits only
// "below".
TEST_F(EventDispatcherTest, ASwallowingClaimHidesTheTouchFromThoseBelow) {
    box(scene, "below", 0);
    box(scene, "above", 1, {50, 0});
    driver->tap({75, 50}); // inside both: above claims and swallows
    EXPECT_EQ(log, (Log{"above:began", "above:ended"}));
    log.clear();
    driver->tap({25, 50}); // only inside below: above declines, below claims
    EXPECT_EQ(log, (Log{"above:began", "below:began", "below:ended"}));
}

// Both boxes claim the same touch, and each later phase goes to both of them, topmost first. The
// drag has one step, hence one "moved" per box.
TEST_F(EventDispatcherTest, ANonSwallowingClaimLetsTheTouchThrough) {
    box(scene, "below", 0);
    box(scene, "above", 1, {0, 0}, true, false);
    driver->drag({50, 50}, {60, 60}, 1);
    EXPECT_EQ(
        log, (Log{"above:began", "below:began", "above:moved", "below:moved", "above:ended", "below:ended"}));
}

// Ownership is settled when the touch begins. "b" is asked first because of its higher z, but the
// touch is 150 to its left, so it declines and is not asked again when the finger slides onto it.
TEST_F(EventDispatcherTest, OnlyTheClaimantHearsMovesAndTheEnd) {
    box(scene, "a", 0, {0, 0});
    box(scene, "b", 1, {200, 0});
    driver->touchDown({50, 50});
    driver->touchMove({250, 50}); // onto b: still a's touch
    driver->touchUp({250, 50});
    EXPECT_EQ(log, (Log{"b:began", "a:began", "a:moved", "a:ended"}));
}

TEST_F(EventDispatcherTest, ACancelledTouchEndsWithCancelled) {
    box(scene, "a", 0);
    driver->touchDown({50, 50});
    driver->touchMove({55, 50});
    driver->touchCancel();
    driver->touchUp({55, 50}); // no such touch any more
    EXPECT_EQ(log, (Log{"a:began", "a:moved", "a:cancelled"}));
}

// The three points differ so that the getters cannot be mistaken for one another. The replaced
// handler overwrites its results on each move, so the checks see the last one: start is the first
// point, previous the second, location the third.
TEST_F(EventDispatcherTest, TouchCarriesItsLocations) {
    Node* node = box(scene, "a", 0);
    (void)node;
    Vec2 start, previous, location;
    int id = -1;
    listeners["a"]->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
        id = touch->getId();
    };
    driver->touchDown({10, 10}, 3);
    driver->touchMove({20, 15}, 3);
    driver->touchMove({30, 25}, 3);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 15));
    EXPECT_EQ(location, Vec2(30, 25));
}

// "right" was added later, so it is asked first for both fingers. It declines finger 1 and "left"
// takes it; it claims and swallows finger 2, so "left" is not asked about that one. Lifting finger
// 2 must leave finger 1's claim in place.
TEST_F(EventDispatcherTest, SeveralFingersAreTrackedApart) {
    box(scene, "left", 0, {0, 0});
    box(scene, "right", 0, {200, 0});
    driver->touchDown({50, 50}, 1);
    driver->touchDown({250, 50}, 2);
    driver->touchUp({250, 50}, 2);
    driver->touchMove({60, 50}, 1);
    driver->touchUp({60, 50}, 1);
    EXPECT_EQ(log,
              (Log{"right:began", "left:began", "right:began", "right:ended", "left:moved", "left:ended"}));
}

// The hidden and disabled boxes lie above "bottom" and would swallow the tap if they were asked,
// so any wrong call shows up in the log. Hiding is done on the parent, which proves that
// visibility is inherited.
TEST_F(EventDispatcherTest, HiddenDisabledAndOffSceneListenersAreSkipped) {
    Node* hiddenParent = Node::create();
    scene->addChild(hiddenParent, 3);
    box(hiddenParent, "hidden", 0);
    hiddenParent->setVisible(false);
    box(scene, "disabled", 2);
    listeners["disabled"]->setEnabled(false);
    Node* offScene = Node::create();
    // Without a parent nothing else holds this node, so the test keeps its own reference until the
    // release at the end.
    offScene->retain();
    box(offScene, "off", 0);
    box(scene, "bottom", 0);
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"bottom:began", "bottom:ended"}));
    offScene->release();
}

// Visibility matters when a touch is offered, not once it is claimed. Otherwise the button would
// never get the release that shows its panel again.
TEST_F(EventDispatcherTest, AClaimantHidingItselfStillHearsTheRestOfItsTouch) {
    // A preview button hides the panel it sits on while held and shows it again on release.
    Node* panel = Node::create();
    scene->addChild(panel);
    box(panel, "button", 0);
    // Only began and ended are replaced here; the handler from box() still logs the two moves.
    listeners["button"]->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("button:began");
        panel->setVisible(false);
        return true;
    };
    listeners["button"]->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("button:ended");
        panel->setVisible(true);
    };
    driver->drag({50, 50}, {200, 200}, 2);
    EXPECT_EQ(log, (Log{"button:began", "button:moved", "button:moved", "button:ended"}));
    EXPECT_TRUE(panel->isVisible());
    log.clear();
    panel->setVisible(false);
    driver->tap({50, 50}); // hidden: not offered new touches
    EXPECT_TRUE(log.empty());
}

// A tap made while the switch is off is dropped, not queued: after switching on, the log holds the
// second tap alone.
TEST_F(EventDispatcherTest, TheSwitchTurnsAllDispatchOff) {
    box(scene, "a", 0);
    dispatcher().setEnabled(false);
    driver->tap({50, 50});
    driver->pressBack();
    EXPECT_TRUE(log.empty());
    dispatcher().setEnabled(true);
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"a:began", "a:ended"}));
}

// The claim counts although the claimant is gone by the time its handler returns, so "below" is
// not offered this touch. No "ended" follows either, as its listener no longer exists.
TEST_F(EventDispatcherTest, AHandlerMayRemoveItsOwnNode) {
    Node* doomed = box(scene, "doomed", 1);
    box(scene, "below", 0, {0, 0}, true, true);
    listeners["doomed"]->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("doomed:began");
        doomed->removeFromParent(); // frees the node and its listener
        return true;
    };
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"doomed:began"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    log.clear();
    // With "doomed" gone, "below" is the topmost box and gets the new touch.
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"below:began", "below:ended"}));
}

// "above" declines, so dispatch moves on to "below", whose listener was removed a moment earlier
// in the same pass. The removal must take effect at once, not from the next touch.
TEST_F(EventDispatcherTest, AHandlerMayRemoveAListenerFurtherDown) {
    box(scene, "below", 0, {0, 0}, false);
    Node* above = box(scene, "above", 1, {0, 0}, false);
    (void)above;
    listeners["above"]->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("above:began");
        dispatcher().removeEventListener(listeners["below"]);
        return false;
    };
    driver->tap({50, 50});
    EXPECT_EQ(log, (Log{"above:began"}));
}

// The removed listener gets no "cancelled" either, so code that removes one during a touch has to
// undo its own pressed state.
TEST_F(EventDispatcherTest, RemovingAListenerDuringATouchDropsTheRestOfIt) {
    box(scene, "a", 0);
    driver->touchDown({50, 50});
    dispatcher().removeEventListener(listeners["a"]);
    driver->touchMove({60, 60});
    driver->touchUp({60, 60});
    EXPECT_EQ(log, (Log{"a:began"}));
}

// One back press yields both a press and a release. Escape and Back share a value, so a handler
// that tests for either one reacts to this key.
TEST_F(EventDispatcherTest, BackKeyReachesKeyPressedWithCodeSix) {
    std::vector<int> pressed, released;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) { pressed.push_back(static_cast<int>(code)); };
    keys->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    driver->pressBack();
    EXPECT_EQ(pressed, std::vector<int>{6});
    EXPECT_EQ(released, std::vector<int>{6});
    EXPECT_EQ(KeyCode::Escape, KeyCode::Back);
}

// The listener is registered while its node is outside the scene. Adding the node later is enough
// for keys to reach it, with no second registration.
TEST_F(EventDispatcherTest, KeysReachOnlyNodesInTheRunningScene) {
    int heard = 0;
    Node* loose = Node::create();
    loose->retain();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode, Event*) { ++heard; };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, loose);
    driver->pressBack();
    EXPECT_EQ(heard, 0);
    scene->addChild(loose);
    driver->pressBack();
    EXPECT_EQ(heard, 1);
    loose->release();
}

// Nobody calls removeEventListener here; the count falls from 1 to 0 because the node is freed.
TEST_F(EventDispatcherTest, AListenerGoesAwayWithItsNode) {
    box(scene, "a", 0);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    scene->removeAllChildren();
    driver->step(); // the release pool lets go of the node
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

} // namespace
} // namespace engine
