/*
 * Draws progress bars, shape nodes and colour layers off screen and reads single pixels back to
 * check where they paint and how strongly. Positions are picked just inside or outside an expected
 * edge. The progress test also steps the director, as its action moves only with the main loop.
 */
#include "RenderTestSupport.h"

#include "engine/base/ProgressTo.h"
#include "engine/base/Scene.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

namespace engine::testing {
namespace {

using RenderNodesTest = RenderTest;

TEST_F(RenderNodesTest, BarProgressGrowsFromItsMidpointUnderAProgressAction) {
    ASSERT_TRUE(writePng(path("bar.png"), 40, 10, [](int, int) { return kGreen; }));
    Director& director = Director::getInstance();
    director.setFrameSize(64, 64);
    director.setDesignResolutionSize(64, 64, ResolutionPolicy::FixedHeight);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    ASSERT_NE(bar, nullptr);
    // A picture that fails to load gives a null sprite, and the timer passes that failure on as
    // null.
    EXPECT_EQ(ProgressTimer::create(Sprite::create("missing.png")), nullptr);
    // Midpoint x = 0 fixes the left edge, and the change rate lets only the width follow the
    // percentage.
    bar->setMidpoint(Vec2{0, 0});
    bar->setBarChangeRate(Vec2{1, 0});
    bar->setPosition(32, 32); // 12…52 × 27…37
    scene->addChild(bar);
    OffscreenRenderer renderer(64, 64);
    drawTree(renderer, scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(14, 32), kBlack)); // 0 %: nothing

    bar->runAction(ProgressTo::create(1.0f, 100.0f));
    director.mainLoop(0.0f); // the action starts
    director.mainLoop(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 0.5f);
    drawTree(renderer, scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(14, 32), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 32), kGreen));
    // At 50 % the 40-unit bar starting at 12 ends at 32, so 30 is painted and 34 is not.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(34, 32), kBlack));

    // From the middle both ways: 50 % shows the middle half.
    bar->stopAllActions();
    bar->setMidpoint(Vec2{0.5f, 0.5f});
    Vec2 low;
    Vec2 high;
    bar->getShownPart(low, high);
    // Half the width centred on 0.5 runs from 0.25 to 0.75, while the height stays full because
    // its change rate is 0.
    EXPECT_FLOAT_EQ(low.x, 0.25f);
    EXPECT_FLOAT_EQ(high.x, 0.75f);
    EXPECT_FLOAT_EQ(low.y, 0.0f);
    EXPECT_FLOAT_EQ(high.y, 1.0f);
    bar->setPercentage(250);
    // Percentages above 100 are clamped.
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(RenderNodesTest, DrawNodeAndColourLayerFillWithCascadedOpacity) {
    OffscreenRenderer renderer(64, 64);
    Node* root = Node::create();
    LayerColor* layer = LayerColor::create(Color4B{255, 0, 0, 255}, 20, 20);
    layer->setCascadeOpacityEnabled(true);
    root->addChild(layer);
    DrawNode* shapes = DrawNode::create(2.0f);
    shapes->drawSolidRect(Vec2{30, 30}, Vec2{50, 50}, Color4F{0, 0, 1, 1});
    shapes->drawLine(Vec2{0, 60}, Vec2{64, 60}, Color4F{0, 1, 0, 1});
    shapes->drawDot(Vec2{10, 40}, 4, Color4F{1, 1, 1, 1});
    root->addChild(shapes);
    DrawNode* child = DrawNode::create();
    child->drawSolidPoly({Vec2{2, 2}, Vec2{8, 2}, Vec2{8, 8}, Vec2{2, 8}}, Color4F{1, 1, 1, 1});
    layer->addChild(child);
    // Opacity 128 turns the red into 128 over black. The child inherits it: white at about half
    // strength adds 128 to each channel and keeps half of what lies below, so red gives 128 + 64,
    // about 191, and green and blue about 127.
    layer->setOpacity(128);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(15, 15), Color4B{128, 0, 0, 255}, 6));
    // The child fades too: half white over the half-red layer.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(5, 5), Color4B{191, 127, 127, 255}, 6));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(40, 40), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(20, 60), kGreen));
    // The line is centred on y = 60 and reaches one unit to either side, so 63 lies clear of it.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(20, 63), kBlack)); // a 2-unit line
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 40), kWhite));
    shapes->clear();
    EXPECT_TRUE(shapes->isEmpty());
    drawTree(renderer, root);
    // Clearing removes the recorded shapes, so the next frame shows the background where the blue
    // rectangle was.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(40, 40), kBlack));
}

} // namespace
} // namespace engine::testing
