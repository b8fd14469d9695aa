#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }
};

TEST_F(NodeTest, EqualZOrdersKeepInsertionOrder) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->sortAllChildren();
    ASSERT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(parent->getChildren()[0], b);
    EXPECT_EQ(parent->getChildren()[1], a);
    EXPECT_EQ(parent->getChildren()[2], c);
}

TEST_F(NodeTest, UnownedNodeIsFreedAtTheEndOfTheFrame) {
    Node* node = Node::create();
    EXPECT_TRUE(ReleasePool::getInstance().contains(node));
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(node);
    Director::getInstance().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_EQ(node->getParent(), parent);
    parent->release();
}

} // namespace
} // namespace engine
