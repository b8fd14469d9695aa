/*
 * Checks the node tree against a running scene: draw order of children, coordinate transforms,
 * cascading opacity and colour, lookup by tag and name, enter and exit hooks, reference counts and
 * components. The fixture supplies the scene and a headless driver, whose frames move actions and
 * component updates forward and also empty the release pool. A raw pointer from create() therefore
 * stays usable only until the next frame unless a parent or a reference holds the object, which is
 * why some tests retain nodes before stepping. Small node and component subclasses write their
 * callbacks into a log owned by the test.
 */
#include "engine/base/Node.h"
#include "engine/base/Component.h"
#include "engine/base/Layer.h"
#include "engine/base/MoveBy.h"
#include "engine/base/RefPtr.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scene.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "tests/engine/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

using NodeTest = RunningSceneTest;

// Compares each axis within 0.001, since rotated and scaled coordinates need not come out exact in
// floating point.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, EqualZOrdersKeepInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->sortAllChildren();
    // b sorts first with order 0; a and c tie at 1 and stay in the order they were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    a->setLocalZOrder(1); // a reorder counts as arriving again
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(NodeTest, AnchorScaleAndRotationPlaceTheContentBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint(Vec2::kAnchorMiddle);
    node->setPosition(10, 10);
    parent->addChild(node);
    // The middle anchor of a 40 × 20 box lies at (20, 10), so with position (10, 10) the box's
    // corner is at (-10, 0) in the parent and at (90, 200) in the world. The AR variant measures
    // from the anchor instead, giving (110, 210).
    expectNear(node->convertToWorldSpace({0, 0}), {90, 200});
    expectNear(node->convertToWorldSpaceAR({0, 0}), {110, 210});
    expectNear(node->convertToNodeSpace({110, 210}), {20, 10});
    // The box is in the parent's coordinates, so the parent's own (100, 200) does not appear in
    // it.
    EXPECT_EQ(node->getBoundingBox(), Rect(-10, 0, 40, 20));

    node->setScale(2.0f, 0.5f);
    // Scaling leaves the anchor at (10, 10): the width becomes 80 and spans -30 to 50, the height
    // becomes 10 and spans 5 to 15.
    EXPECT_EQ(node->getBoundingBox(), Rect(-30, 5, 80, 10));
    node->setScale(1.0f);
    node->setRotation(90.0f); // clockwise: the box's right edge points down
    // A quarter turn clockwise takes the offset (20, 0) to (0, -20), and 210 - 20 gives 190.
    expectNear(node->convertToWorldSpaceAR({20, 0}), {110, 190});
    const Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40.0f, 1e-3f);
}

TEST_F(NodeTest, IgnoringTheAnchorPutsTheCornerAtThePosition) {
    Layer* layer = Layer::create();
    layer->setContentSize({100, 100});
    layer->setPosition(5, 5);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2::kAnchorMiddle);
    EXPECT_EQ(layer->getBoundingBox(), Rect(5, 5, 100, 100));
    layer->setScale(0.5f); // scales about the anchor, the middle
    // The unscaled box runs from 5 to 105, so its middle is at 55; half of 100 around that point
    // spans 30 to 80.
    EXPECT_EQ(layer->getBoundingBox(), Rect(30, 30, 50, 50));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200); // no cascading yet
    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic rounds down: 25600 / 255 gives 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255); // child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    // Cascading changes only the displayed value; the node's own opacity stays as it was set.
    EXPECT_EQ(grandchild->getOpacity(), 255);
    Node* late = Node::create();
    child->addChild(late); // joins with the cascaded value
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    child->removeChild(late);
    // Leaving the parent drops the inherited factor. The pointer is still valid here because no
    // frame has run, so the release pool still holds the node.
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Each channel is multiplied separately: 128 × 255 / 255 = 128, 255 × 0 / 255 = 0 and 255 ×
    // 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 666);
    parent->addChild(b, 0, "inhouse_banner");
    EXPECT_EQ(parent->getChildByTag(666), a);
    EXPECT_EQ(parent->getChildByName("inhouse_banner"), b);
    // The typed lookup also checks the class, so a matching name on a node that is no Scene yields
    // null.
    EXPECT_EQ(parent->getChildByName<Scene>("inhouse_banner"), nullptr);
    EXPECT_EQ(parent->getChildByTag(1), nullptr);
    parent->removeChildByTag(666);
    parent->removeChildByName("inhouse_banner");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

// Logs its hooks and those of the nodes below it as "<name>:<hook>".
class HookNode final : public Node {
public:
    static HookNode* create(const std::string& name, Log& log) { return createAndInit<HookNode>(name, log); }
    // Keeps the log's address rather than a copy, so the log must outlive every hook call.
    bool init(const std::string& name, Log& log) {
        m_name = name;
        m_log = &log;
        return Node::init();
    }
    // Logged before the base call, which passes the hook on to the children.
    void onEnter() override {
        m_log->push_back(m_name + ":enter");
        Node::onEnter();
    }
    // Logging ahead of the base call puts a parent's exit before its children's, the same order as
    // on entering.
    void onExit() override {
        m_log->push_back(m_name + ":exit");
        Node::onExit();
    }

private:
    std::string m_name;
    Log* m_log = nullptr;
};

TEST_F(NodeTest, EnterAndExitRunDownTheTreeWhenJoiningOrLeavingTheRunningScene) {
    Log log;
    HookNode* parent = HookNode::create("parent", log);
    parent->addChild(HookNode::create("child", log));
    EXPECT_TRUE(log.empty()); // not in the running scene yet
    scene->addChild(parent);
    EXPECT_EQ(log, (Log{"parent:enter", "child:enter"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (Log{"parent:exit", "child:exit"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndWithoutKeepsThem) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // Holds the node while it has no parent, and through the frames that empty the release pool.
    RefPtr<Node> keep(node);
    // Passing false leaves the action attached, so once the node is back in the scene the 60
    // frames complete the one-second move to x = 60.
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    driver->advanceFrames(60);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    // Without an argument, removal cleans up as well and the second move is dropped before it
    // runs.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, CreateHandsOverAnObjectTheFrameEndFrees) {
    Node* node = Node::create();
    EXPECT_TRUE(ReleasePool::getInstance().contains(node));
    Node* parent = Node::create();
    // The extra reference carries the parent through the step, which drops the pool's reference to
    // both nodes. The child goes from two references to one, and the parent is left with just this
    // one.
    parent->retain();
    parent->addChild(node);
    driver->step();
    EXPECT_EQ(node->getReferenceCount(), 1u); // only its parent holds it now
    EXPECT_EQ(node->getParent(), parent);
    parent->release(); // frees both
}

// Refuses initialisation, to show that createAndInit then returns null instead of a half-built
// object.
class FailingNode final : public Node {
public:
    bool init() override { return false; }
};

TEST_F(NodeTest, AFailedInitYieldsNoObject) {
    EXPECT_EQ(createAndInit<FailingNode>(), nullptr);
}

// Logs its callbacks as "<name>:<event>" and counts updates apart from the log, so the expected
// log does not depend on how many frames ran. It keeps a pointer to the test's log, which must
// stay alive as long as callbacks can come.
class LoggingComponent final : public Component {
public:
    static LoggingComponent* create(const std::string& name, Log& log) {
        return createAndInit<LoggingComponent>(name, log);
    }
    bool init(const std::string& name, Log& log) {
        setName(name);
        m_log = &log;
        return Component::init();
    }
    void onAdd() override { m_log->push_back(getName() + ":add"); }
    void onRemove() override { m_log->push_back(getName() + ":remove"); }
    void onEnter() override { m_log->push_back(getName() + ":enter"); }
    void onExit() override { m_log->push_back(getName() + ":exit"); }
    void update(float) override { ++updates; }
    int updates = 0;

private:
    Log* m_log = nullptr;
};

TEST_F(NodeTest, ComponentsAreFoundByNameAndHearTheirOwnersLife) {
    Log log;
    Node* owner = Node::create();
    // Frames run below and the owner later leaves the scene, so this reference is what keeps it
    // alive to the end.
    RefPtr<Node> keepOwner(owner);
    auto* table = LoggingComponent::create("TableCom", log);
    EXPECT_TRUE(owner->addComponent(table));
    EXPECT_FALSE(owner->addComponent(LoggingComponent::create("TableCom", log))); // name taken
    EXPECT_EQ(owner->getComponent("TableCom"), table);
    EXPECT_EQ(owner->getComponent<LoggingComponent>("TableCom"), table);
    EXPECT_EQ(owner->getComponent("BoardCom"), nullptr);
    EXPECT_EQ(table->getOwner(), owner);
    scene->addChild(owner);
    driver->advanceFrames(3);
    EXPECT_EQ(table->updates, 3);
    table->setEnabled(false);
    driver->advanceFrames(3);
    // A disabled component gets no updates, so the count stays at 3, yet it still hears the exit
    // below.
    EXPECT_EQ(table->updates, 3);
    owner->removeFromParent();
    // The single add entry shows that the rejected duplicate was never told it had been added.
    // Leaving the scene brings exit but not remove, as the component still belongs to its owner.
    EXPECT_EQ(log, (Log{"TableCom:add", "TableCom:enter", "TableCom:exit"}));
    log.clear();
    // The owner gives up the component in the next call, and it is inspected afterwards.
    RefPtr<LoggingComponent> keep(table);
    EXPECT_TRUE(owner->removeComponent("TableCom"));
    EXPECT_EQ(table->getOwner(), nullptr);
    EXPECT_EQ(log, (Log{"TableCom:remove"}));
}

// Reports its own destruction through a flag in the test, which has to outlive the component.
class DyingComponent final : public Component {
public:
    static DyingComponent* create(bool& dead) { return createAndInit<DyingComponent>(dead); }
    bool init(bool& dead) {
        m_dead = &dead;
        return Component::init();
    }
    ~DyingComponent() override { *m_dead = true; }

private:
    bool* m_dead = nullptr;
};

TEST_F(NodeTest, ANodeWithComponentsIsFreedLikeAnyOther) {
    bool dead = false;
    auto* component = DyingComponent::create(dead);
    component->setName("ComDraggable");
    Node* node = Node::create();
    node->addComponent(component); // its per-frame update holds no reference
    // Neither object has another holder, so emptying the pool frees the node and, with it, the
    // component.
    driver->step();
    EXPECT_TRUE(dead);
}

TEST_F(NodeTest, VisibilityInTheTreeFollowsTheAncestors) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    // isVisible() reads the node's own flag, which hiding the parent leaves alone.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(NodeTest, ANodeCannotBecomeItsOwnAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    Node* other = Node::create();
    parent->addChild(nullptr); // a failed create() handed to addChild changes nothing
    EXPECT_EQ(parent->getChildrenCount(), 1u);
#ifdef NDEBUG
    // These refusals are tried only in builds that define NDEBUG; other builds check the ancestor
    // relation instead.
    child->addChild(parent); // refused
    EXPECT_EQ(parent->getParent(), nullptr);
    other->addChild(child); // already has a parent: refused
    EXPECT_EQ(child->getParent(), parent);
#else
    (void)other;
    EXPECT_TRUE(parent->isAncestorOf(child));
    EXPECT_FALSE(child->isAncestorOf(parent));
#endif
}

} // namespace
} // namespace engine
