/*
 * Checks the order in which a scene tree is drawn, and which scene a fade transition shows at a
 * given moment. Nodes that write their name and world position to a shared log stand in for
 * pictures, so the tests compare text instead of pixels. Nothing is logged until drawScene is
 * called; advancing frames only moves time on.
 */
#include "engine/base/Scene.h"
#include "engine/base/TransitionFade.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "tests/engine/RunningSceneTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Logs "<name>@<x>,<y>" with the world position of its origin each time it is drawn.
class DrawLogNode final : public Node {
public:
    static DrawLogNode* create(const std::string& name, Log& log) {
        return createAndInit<DrawLogNode>(name, log);
    }
    bool init(const std::string& name, Log& log) {
        m_name = name;
        m_log = &log;
        return Node::init();
    }
    // Mapping the zero point gives the node's origin in the world, with the parents' offsets
    // included. The casts drop fractions, so tests should use whole positions.
    void draw(Renderer&, const AffineTransform& nodeToWorld) override {
        const Vec2 origin = nodeToWorld.apply(Vec2::kZero);
        m_log->push_back(m_name + "@" + std::to_string(static_cast<int>(origin.x)) + "," +
                         std::to_string(static_cast<int>(origin.y)));
    }

private:
    std::string m_name;
    // Borrowed from the test, so the log must outlive the last draw of this node.
    Log* m_log = nullptr;
};

class VisitTest : public RunningSceneTest {
protected:
    OffscreenRenderer renderer{16, 16};
    Log log;
};

TEST_F(VisitTest, DrawsNegativeZChildrenThenTheNodeThenTheRest) {
    DrawLogNode* parent = DrawLogNode::create("parent", log);
    parent->setPosition(10, 20);
    scene->addChild(parent);
    DrawLogNode* front = DrawLogNode::create("front", log);
    front->setPosition(1, 1);
    // The children are added out of z order on purpose: 1, -1, 0, 2. The expected log therefore
    // follows z, not the order of adding.
    parent->addChild(front, 1);
    parent->addChild(DrawLogNode::create("back", log), -1);
    parent->addChild(DrawLogNode::create("middle", log), 0);
    DrawLogNode* hidden = DrawLogNode::create("hidden", log);
    hidden->addChild(DrawLogNode::create("underHidden", log));
    hidden->setVisible(false);
    parent->addChild(hidden, 2);
    driver->director().drawScene(renderer);
    EXPECT_EQ(log, (Log{"back@10,20", "parent@10,20", "middle@10,20", "front@11,21"}));
}

TEST_F(VisitTest, ATransitionDrawsBothScenesAndPaintsItsColourOverThem) {
    const TransitionScene::OverlayPainter previous = TransitionScene::getOverlayPainter();
    std::vector<Color4B> overlays;
    TransitionScene::setOverlayPainter(
        [&](Renderer&, const Rect&, const Color4B& colour) { overlays.push_back(colour); });
    scene->addChild(DrawLogNode::create("old", log));
    Scene* next = Scene::create();
    next->addChild(DrawLogNode::create("new", log));
    driver->director().replaceScene(TransitionFade::create(1.0f, next, Color3B::kWhite));
    driver->advanceFrames(16); // one frame to start the transition, then a quarter of its time
    driver->director().drawScene(renderer);
    EXPECT_EQ(log, (Log{"old@0,0"})); // the incoming scene stays hidden for the first half
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].r, 255);
    // After 0.25 s the fade is halfway through its first half of 0.5 s, so alpha is about 255 / 2
    // = 127.5.
    EXPECT_NEAR(overlays[0].a, 128, 1);
    // Thirty more frames bring the fade to 0.75 s, past the midpoint where the scenes swap.
    driver->advanceFrames(30);
    log.clear();
    driver->director().drawScene(renderer);
    EXPECT_EQ(log, (Log{"new@0,0"}));
    // The painter is static state, and the lambda refers to a local vector, so the previous one is
    // put back.
    TransitionScene::setOverlayPainter(previous);
}

} // namespace
} // namespace engine
