// The software renderer copies the part of a frame drawn call for call as in the frame before from
// a picture of it: every frame must keep exactly the pixels of the same frame drawn whole.
#include "RenderTestSupport.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <random>
#include <vector>

namespace engine::testing {
namespace {

using StillFrameTest = RenderTest;

std::vector<uint8_t> pixelsOf(const OffscreenRenderer& renderer) {
    const SDL_Surface* surface = renderer.getSurface();
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    return std::vector<uint8_t>(bytes, bytes + static_cast<ptrdiff_t>(surface->pitch) * surface->h);
}

TEST_F(StillFrameTest, FramesDrawnFromThePictureOfTheStillPartMatchFramesDrawnWhole) {
    std::mt19937 random(5);
    const auto noise = [&](uint8_t alpha) {
        return [&random, alpha](int, int) {
            return Color4B{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                           static_cast<uint8_t>(random()), alpha == 0 ? static_cast<uint8_t>(random()) : alpha};
        };
    };
    ASSERT_TRUE(writePng(path("ground.png"), 50, 40, noise(255)));
    ASSERT_TRUE(writePng(path("glass.png"), 17, 13, noise(0)));
    ASSERT_TRUE(writePng(path("spare.png"), 9, 9, noise(0)));

    // Letterboxed, so each frame also clips to the design frame.
    OffscreenRenderer reusing(110, 90);
    OffscreenRenderer whole(110, 90);
    whole.setStillFrameReuse(false);
    for (OffscreenRenderer* renderer : {&reusing, &whole})
        renderer->setViewport(Size{100, 80}, 5, 5, 100, 80);

    Node* root = Node::create();
    root->retain();
    Sprite* ground = Sprite::create("ground.png");
    ground->setPosition(50, 40);
    ground->setScale(2.1f);
    root->addChild(ground);
    std::vector<Sprite*> panes;
    for (int i = 0; i < 6; ++i) {
        Sprite* pane = Sprite::create("glass.png");
        pane->setPosition(12.0f + 15.0f * static_cast<float>(i), 30.0f + 4.0f * static_cast<float>(i % 3));
        pane->setRotation(i == 2 ? 30.0f : 0.0f);
        pane->setScale(i == 4 ? 1.6f : 1.0f);
        root->addChild(pane);
        panes.push_back(pane);
    }
    LayerColor* dim = LayerColor::create(Color4B{0, 0, 40, 120}, 100, 80);
    root->addChild(dim);
    Sprite* spare = Sprite::create("spare.png");
    spare->setPosition(97, 60); // past the design frame's right edge
    root->addChild(spare);

    // Each step changes the scene (or not) before a frame is drawn by both renderers.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool copiesAPicture; // the reusing renderer keeps a still part after this frame
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, false},
        {"nothing changed", [] {}, true},
        {"nothing changed again", [] {}, true},
        {"the last sprite moved", [&] { spare->setPositionX(99); }, true},
        {"it moved back", [&] { spare->setPositionX(97); }, true},
        {"the dim layer faded", [&] { dim->setOpacity(60); }, true},
        {"a pane in the middle moved", [&] { panes[3]->setPositionY(50); }, true},
        {"the first sprite changed", [&] { ground->setOpacity(200); }, false},
        {"nothing changed", [] {}, true},
        {"a pane went: the frame is shorter", [&] { panes[5]->removeFromParent(); }, true},
        {"the dim layer went", [&] { dim->removeFromParent(); }, true},
        {"nothing changed", [] {}, true},
        {"a picture died", [&] {
             spare->removeFromParent();
             ReleasePool::getInstance().drain();
             TextureCache::getInstance()->removeAllTextures();
         }, false}, // the frame before may name it: drawn whole
        {"nothing changed", [] {}, true},
        {"a pane turned", [&] { panes[0]->setRotation(10.0f); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        ReleasePool::getInstance().drain();
        for (OffscreenRenderer* renderer : {&reusing, &whole}) {
            renderer->beginFrame(Color4B{30, 60, 90, 255});
            root->visit(*renderer, AffineTransform::kIdentity);
            renderer->endFrame();
        }
        EXPECT_TRUE(pixelsOf(reusing) == pixelsOf(whole)) << step.what;
        EXPECT_EQ(reusing.getStillCalls() > 0, step.copiesAPicture) << step.what;
        EXPECT_EQ(whole.getStillCalls(), 0) << step.what;
    }
    root->release();
}

} // namespace
} // namespace engine::testing
