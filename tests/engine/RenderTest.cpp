#include "RenderTestSupport.h"

#include "engine/base/TransitionScene.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/DrawList.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"

#include <cmath>
#include <limits>
#include <random>

namespace engine::testing {
namespace {

using RendererTest = RenderTest;

TEST_F(RendererTest, SpritesOfOneSheetShareOneDrawCall) {
    ASSERT_TRUE(writePng(path("a.png"), 4, 4, [](int, int) { return kRed; }));
    ASSERT_TRUE(writePng(path("b.png"), 4, 4, [](int, int) { return kGreen; }));
    OffscreenRenderer renderer(64, 64);
    Node* root = Node::create();
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::create("a.png");
        sprite->setPosition(static_cast<float>(i * 5), 5);
        root->addChild(sprite);
    }
    drawTree(renderer, root);
    EXPECT_EQ(renderer.getDrawCalls(), 1);
    EXPECT_EQ(renderer.getTriangleCount(), 20);
    // Another texture in between breaks the batch; so does a change of blend mode.
    Sprite* other = Sprite::create("b.png");
    root->addChild(other);
    Sprite* after = Sprite::create("a.png");
    after->setBlendMode(BlendMode::Additive);
    root->addChild(after);
    drawTree(renderer, root);
    EXPECT_EQ(renderer.getDrawCalls(), 3);
}

TEST_F(RendererTest, OpaquePicturesStillBlendWhenFaded) {
    ASSERT_TRUE(writePng(path("solid.png"), 4, 4, [](int, int) { return kBlack; }));
    OffscreenRenderer renderer(16, 16);
    Node* root = Node::create();
    Sprite* solid = Sprite::create("solid.png");
    ASSERT_TRUE(solid->getTexture()->isOpaque());
    solid->setPosition(8, 8);
    solid->setScale(4);
    root->addChild(solid);
    drawTree(renderer, root, kWhite);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(8, 8), kBlack));
    solid->setOpacity(128);
    drawTree(renderer, root, kWhite);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(8, 8), Color4B{127, 127, 127, 255}, 4));
}

TEST_F(RendererTest, FadeTransitionsPaintTheirColourThroughTheRendererOverTheBordersToo) {
    OffscreenRenderer renderer(20, 20);
    const TransitionScene::OverlayPainter& painter = TransitionScene::getOverlayPainter();
    ASSERT_TRUE(painter);
    renderer.beginFrame(kBlack);
    painter(renderer, Rect(0, 0, 10, 20), Color4B{255, 255, 255, 128});
    renderer.endFrame();
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(5, 10), Color4B{128, 128, 128, 255}, 4));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(15, 10), kBlack));

    // A 20 × 40 frame letterboxed in an 80 × 80 output: over the whole frame the colour covers the
    // borders as well, over a part of it only that part.
    OffscreenRenderer letterboxed(80, 80);
    letterboxed.setViewport(Size(20, 40), 20, 0, 40, 80);
    letterboxed.beginFrame(kBlack);
    painter(letterboxed, Rect(0, 0, 20, 40), kWhite);
    letterboxed.endFrame();
    for (int x : {5, 40, 75})
        EXPECT_TRUE(colorIs(letterboxed.readPixel(x, 40), kWhite)) << x;
    letterboxed.beginFrame(kBlack);
    painter(letterboxed, Rect(0, 0, 10, 40), kWhite);
    letterboxed.endFrame();
    EXPECT_TRUE(colorIs(letterboxed.readPixel(30, 40), kWhite));
    EXPECT_TRUE(colorIs(letterboxed.readPixel(50, 40), kBlack));
    EXPECT_TRUE(colorIs(letterboxed.readPixel(5, 40), kBlack));
}

TEST_F(RendererTest, SavedFrameReadsBackWithTheSamePixels) {
    OffscreenRenderer renderer(32, 16);
    Node* root = Node::create();
    LayerColor* layer = LayerColor::create(Color4B{10, 200, 30, 255}, 16, 16);
    root->addChild(layer);
    drawTree(renderer, root, Color4B{0, 0, 80, 255});
    const std::string file = path("frame.png");
    ASSERT_TRUE(renderer.savePng(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 32);
    EXPECT_EQ(rgba->h, 16);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_TRUE(colorIs(Color4B{pixels[0], pixels[1], pixels[2], pixels[3]}, Color4B{10, 200, 30, 255}, 0));
    const uint8_t* right = pixels + 31 * 4;
    EXPECT_TRUE(colorIs(Color4B{right[0], right[1], right[2], right[3]}, Color4B{0, 0, 80, 255}, 0));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    EXPECT_FALSE(renderer.savePng(path("no/such/folder/frame.png")));
}

TEST_F(RendererTest, DesignViewportScalesAndLetterboxClipsTheBorders) {
    // A 20 × 40 design frame shown at 2 px per unit in the middle of an 80 × 80 output.
    OffscreenRenderer renderer(80, 80);
    renderer.setViewport(Size(20, 40), 20, 0, 40, 80);
    EXPECT_EQ(renderer.getPixelsPerUnit(), 2.0f);
    Node* root = Node::create();
    // Far larger than the frame: what falls outside it must not reach the borders.
    root->addChild(LayerColor::create(Color4B{255, 255, 255, 255}, 200, 200));
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readPixel(40, 40), kWhite));
    EXPECT_TRUE(colorIs(renderer.readPixel(10, 40), kBlack));
    EXPECT_TRUE(colorIs(renderer.readPixel(70, 40), kBlack));
}

TEST_F(RendererTest, ALayerThatReachesTheBordersCoversThemWhereANodesClipAllows) {
    // The frame of the test above; a white layer far larger than it, that may reach the borders.
    OffscreenRenderer renderer(80, 80);
    renderer.setViewport(Size(20, 40), 20, 0, 40, 80);
    Node* root = Node::create();
    LayerColor* dim = LayerColor::create(Color4B{255, 255, 255, 255}, 200, 200);
    dim->setPosition(-100, -100);
    dim->setReachesBorders(true);
    root->addChild(dim);
    // A plain layer drawn after it is still cut at the frame.
    LayerColor* plain = LayerColor::create(Color4B{255, 0, 0, 255}, 200, 10);
    plain->setPosition(-100, 0);
    root->addChild(plain);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readPixel(40, 40), kWhite));
    EXPECT_TRUE(colorIs(renderer.readPixel(10, 40), kWhite));
    EXPECT_TRUE(colorIs(renderer.readPixel(70, 40), kWhite));
    EXPECT_TRUE(colorIs(renderer.readPixel(40, 75), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(colorIs(renderer.readPixel(10, 75), kWhite));

    // Inside a node's clip (the design's left half) it stays within that clip.
    plain->setVisible(false);
    renderer.beginFrame(kBlack);
    renderer.pushClip(Rect(0, 0, 10, 40));
    root->visit(renderer, AffineTransform::kIdentity);
    renderer.popClip();
    renderer.endFrame();
    EXPECT_TRUE(colorIs(renderer.readPixel(30, 40), kWhite));
    EXPECT_TRUE(colorIs(renderer.readPixel(50, 40), kBlack));
    EXPECT_TRUE(colorIs(renderer.readPixel(10, 40), kBlack));
}

TEST_F(RendererTest, ClipsNestAndEmptyClipHidesEverything) {
    OffscreenRenderer renderer(40, 40);
    Node* root = Node::create();
    LayerColor* layer = LayerColor::create(Color4B{255, 255, 255, 255}, 40, 40);
    root->addChild(layer);
    renderer.beginFrame(kBlack);
    renderer.pushClip(Rect(0, 0, 20, 20));
    renderer.pushClip(Rect(10, 10, 20, 20)); // intersection 10…20
    root->visit(renderer, AffineTransform::kIdentity);
    renderer.popClip();
    renderer.pushClip(Rect(30, 30, 5, 5)); // disjoint from the outer clip: nothing
    root->visit(renderer, AffineTransform::kIdentity);
    renderer.popClip();
    renderer.popClip();
    renderer.endFrame();
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(15, 15), kWhite));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(5, 5), kBlack));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(25, 25), kBlack));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(32, 32), kBlack));
}

TEST_F(RendererTest, TexturesDyingBeforeOrAfterTheRendererAreSafe) {
    ASSERT_TRUE(writePng(path("a.png"), 4, 4, [](int, int) { return kRed; }));
    Texture2D* texture = TextureCache::getInstance()->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    texture->retain();
    {
        OffscreenRenderer renderer(8, 8);
        ASSERT_NE(renderer.uploadTexture(texture), nullptr);
    } // the renderer goes first
    OffscreenRenderer renderer(8, 8);
    ASSERT_NE(renderer.uploadTexture(texture), nullptr);
    TextureCache::getInstance()->removeAllTextures();
    texture->release(); // the texture goes first; the renderer forgets its copy
    Node* root = Node::create();
    drawTree(renderer, root);
}

// Every descriptor decoder takes whatever bytes a file holds: mutated copies of good descriptors
// must give a result or a refusal, never a crash (the sanitizer build checks the memory side).
// The software renderer blits a rectangle drawn at the same scaled size again from a copy it scaled
// once; those frames must be the pixels SDL's own scaling gives the first time, whether the
// picture is faded, tinted, added, leaves the output or is cut by a clip.
TEST_F(RendererTest, RepeatedScaledPicturesDrawTheSamePixelsAsTheFirstTime) {
    std::mt19937 random(7);
    ASSERT_TRUE(writePng(path("noise.png"), 37, 23, [&](int, int) {
        return Color4B{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                       static_cast<uint8_t>(random()), static_cast<uint8_t>(random() % 2 ? 255 : random())};
    }));
    ASSERT_TRUE(writePng(path("opaque.png"), 41, 29, [&](int, int) {
        return Color4B{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                       static_cast<uint8_t>(random()), 255};
    }));
    OffscreenRenderer renderer(96, 80);
    Node* root = Node::create();
    struct Placement {
        const char* file;
        Vec2 position;
        float scale;
        uint8_t opacity;
        Color3B tint;
        BlendMode blend;
    };
    const Placement placements[] = {
        {"opaque.png", {48, 40}, 2.9f, 255, Color3B{255, 255, 255}, BlendMode::Normal},  // leaves the output
        {"noise.png", {30, 30}, 0.5f, 255, Color3B{255, 255, 255}, BlendMode::Normal},   // inside
        {"noise.png", {60, 20}, 0.37f, 128, Color3B{200, 90, 30}, BlendMode::Normal},    // faded, tinted
        {"noise.png", {4, 60}, 1.7f, 255, Color3B{255, 255, 255}, BlendMode::Normal},    // past the left edge
        {"noise.png", {70, 55}, 0.8f, 255, Color3B{255, 255, 255}, BlendMode::Additive}, // added
        {"opaque.png", {80, 70}, 0.6f, 255, Color3B{255, 255, 255}, BlendMode::Normal},  // cut by the clip
    };
    for (const Placement& p : placements) {
        Sprite* sprite = Sprite::create(p.file);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(p.position);
        sprite->setScale(p.scale);
        sprite->setOpacity(p.opacity);
        sprite->setColor(p.tint);
        sprite->setBlendMode(p.blend);
        root->addChild(sprite);
    }
    const auto frame = [&] {
        renderer.beginFrame(Color4B{20, 40, 60, 255});
        renderer.pushClip(Rect{Vec2{0, 0}, Size{86, 74}});
        root->visit(renderer, AffineTransform::kIdentity);
        renderer.popClip();
        renderer.endFrame();
        const SDL_Surface* surface = renderer.getSurface();
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        return std::vector<uint8_t>(pixels, pixels + static_cast<ptrdiff_t>(surface->pitch) * surface->h);
    };
    const std::vector<uint8_t> first = frame();
    EXPECT_EQ(frame(), first);
    EXPECT_EQ(frame(), first);
}

// A sprite drawn turned is blitted on the software renderer from a copy turned once: it must stay
// the right way round (not mirrored), keep its place in the drawing order, fade and tint like any
// sprite, and leave the corners of its bounding box alone.
TEST_F(RendererTest, TurnedSpritesKeepTheirOrientationOrderAndColour) {
    // Quadrants of the upright picture: red top-left, green top-right, blue bottom-left, white
    // bottom-right.
    ASSERT_TRUE(writePng(path("quads.png"), 20, 20, [](int x, int y) {
        if (y < 10) return x < 10 ? kRed : kGreen;
        return x < 10 ? kBlue : kWhite;
    }));
    OffscreenRenderer renderer(100, 100);
    Node* root = Node::create();
    Sprite* turned = Sprite::create("quads.png");
    turned->setPosition(50, 50);
    turned->setScale(2.0f);
    turned->setRotation(90.0f); // clockwise on screen: the top-left quadrant goes to the top-right
    root->addChild(turned);
    drawTree(renderer, root, kBlack);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(60, 60), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(60, 40), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(40, 60), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(40, 40), kWhite));

    // At 45° the picture's corners point up, down, left and right; its bounding box's corners stay
    // clear.
    turned->setRotation(45.0f);
    turned->setOpacity(128);
    turned->setColor(Color3B{255, 0, 0});
    drawTree(renderer, root, kBlack);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(50, 72), Color4B{128, 0, 0, 255}, 4)); // red, faded
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(50, 28), Color4B{128, 0, 0, 255}, 4)); // white, tinted
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(72, 50), kBlack, 4));                  // green, tinted red
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(24, 76), kBlack));

    // A long picture turned a quarter anticlockwise (a chart's bar) stands upright, its right end on
    // top, as tall as it was long and as wide as it was high, faded over what lies beneath.
    ASSERT_TRUE(writePng(path("bar.png"), 30, 10, [](int x, int) { return x < 15 ? kRed : kGreen; }));
    Sprite* bar = Sprite::create("bar.png");
    bar->setPosition(30, 50);
    bar->setRotation(-90.0f);
    bar->setOpacity(128);
    root->addChild(bar);
    turned->setVisible(false);
    drawTree(renderer, root, kBlue);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 62), Color4B{0, 128, 127, 255}, 4));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 38), Color4B{128, 0, 127, 255}, 4));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(34, 55), Color4B{0, 128, 127, 255}, 4));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 66), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(36, 50), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(24, 50), kBlue));
    // Opaque and unfaded, it still shows its own colours only where it lies.
    bar->setOpacity(255);
    drawTree(renderer, root, kBlue);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 62), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 38), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 66), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(36, 50), kBlue));
    bar->setVisible(false);
    turned->setVisible(true);

    // A sprite added later covers the turned one.
    ASSERT_TRUE(writePng(path("cover.png"), 4, 4, [](int, int) { return kGreen; }));
    Sprite* cover = Sprite::create("cover.png");
    cover->setPosition(50, 75);
    root->addChild(cover);
    drawTree(renderer, root, kBlack);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(50, 75), kGreen));
}

// Texture coordinates worked out for a picture's far edge can come out a hair past it (1.0000001,
// as a chart's quarter-turned nine-slice bars did): SDL drops a whole batch that holds one, so
// every bar that shared the batch went missing. Each bar must draw.
TEST_F(RendererTest, CoordinatesRoundedPastThePicturesEdgeStillDraw) {
    ASSERT_TRUE(writePng(path("bar.png"), 40, 8, [](int, int) { return kGreen; }));
    Texture2D* texture = TextureCache::getInstance()->addImage("bar.png");
    ASSERT_NE(texture, nullptr);
    OffscreenRenderer renderer(100, 60);
    const float pastEdge = std::nextafter(1.0f, 2.0f);
    const float belowZero = -std::numeric_limits<float>::denorm_min();
    renderer.beginFrame(kBlack);
    for (int i = 0; i < 4; ++i) {
        // Upright bars from a picture turned a quarter: the picture's length runs up the output.
        const float x = 10.0f + 20.0f * static_cast<float>(i);
        const float u = i == 1 ? pastEdge : 1.0f;
        const float v = i == 2 ? belowZero : 0.0f;
        const Vertex quad[4] = {
            {Vec2{x + 8, 10}, kWhite, Vec2{v, 1}},
            {Vec2{x + 8, 50}, kWhite, Vec2{u, 1}},
            {Vec2{x, 10}, kWhite, Vec2{v, 0}},
            {Vec2{x, 50}, kWhite, Vec2{u, 0}},
        };
        Vertex faded[4];
        for (int k = 0; k < 4; ++k) {
            faded[k] = quad[k];
            faded[k].color.a = 200;
        }
        renderer.drawQuad(texture, i == 3 ? faded : quad);
    }
    renderer.endFrame();
    for (int i = 0; i < 4; ++i) {
        const float x = 14.0f + 20.0f * static_cast<float>(i);
        EXPECT_TRUE(colorIs(renderer.readDesignPixel(x, 30), Color4B{0, static_cast<uint8_t>(i == 3 ? 200 : 255), 0, 255}, 4))
            << "bar " << i;
    }
}

// On a window's pixel formats plain colour layers go to SDL as rectangle fills (faster there than
// its triangles): a popup's dark layer far larger than the window, a layer half off the output and
// one cut by a clip must come out as the same layers do on the headless output, and an added layer
// must add (SDL's own triangles blend a plain added quad as a normal one).
TEST_F(RendererTest, ColourLayersFillAWindowsFormatsAsTheyBlendOnTheHeadlessOne) {
    ASSERT_TRUE(writePng(path("ground.png"), 8, 8, [](int x, int y) {
        return Color4B{static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y), 200, 255};
    }));
    Node* root = Node::create();
    Sprite* ground = Sprite::create("ground.png");
    ground->setPosition(40, 30);
    ground->setScale(10.0f);
    root->addChild(ground);
    LayerColor* dark = LayerColor::create(Color4B{0, 0, 0, 150}, 8000, 6000);
    dark->setPosition(-4000, -3000);
    root->addChild(dark);
    LayerColor* half = LayerColor::create(Color4B{200, 40, 0, 100}, 40, 30);
    half->setPosition(60, -10);
    root->addChild(half);
    const auto draw = [&](OffscreenRenderer& renderer) {
        renderer.beginFrame(kBlack);
        root->visit(renderer, AffineTransform::kIdentity);
        renderer.pushClip(Rect{Vec2{0, 40}, Size{30, 20}});
        LayerColor* cut = LayerColor::create(Color4B{255, 255, 255, 200}, 80, 60);
        cut->visit(renderer, AffineTransform::kIdentity);
        renderer.popClip();
        renderer.endFrame();
    };
    OffscreenRenderer headless(80, 60);
    draw(headless);
    for (Uint32 format : {static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888), static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)}) {
        OffscreenRenderer window(80, 60, format);
        draw(window);
        for (int y = 1; y < 60; y += 3) {
            for (int x = 1; x < 80; x += 3) {
                Color4B expected = headless.readPixel(x, y);
                expected.a = 255;
                Color4B actual = window.readPixel(x, y);
                actual.a = 255;
                ASSERT_TRUE(colorIs(actual, expected, 2)) << SDL_GetPixelFormatName(format) << " at " << x << ", " << y;
            }
        }
    }
    for (Uint32 format : {static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888), static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)}) {
        OffscreenRenderer window(80, 60, format);
        LayerColor* added = LayerColor::create(Color4B{0, 90, 0, 200}, 20, 20);
        added->setPosition(10, 10);
        added->setBlendMode(BlendMode::Additive);
        window.beginFrame(Color4B{50, 60, 70, 255});
        added->visit(window, AffineTransform::kIdentity);
        window.endFrame();
        EXPECT_TRUE(colorIs(window.readDesignPixel(20, 20), Color4B{50, 130, 70, 255}, 2))
            << SDL_GetPixelFormatName(format);
    }
    // The dark layer did darken, the clip did cut.
    EXPECT_TRUE(colorIs(headless.readDesignPixel(2, 30), Color4B{0, 51, 82, 255}, 12));
    EXPECT_TRUE(colorIs(headless.readDesignPixel(50, 50), headless.readDesignPixel(50, 45), 40));
}

// A frame recorded into a draw list and sent straight to SDL again gives the same pixels, even
// when a texture it drew died while the list recorded.
TEST_F(RendererTest, RecordedFramesReplayToTheSamePixels) {
    std::mt19937 random(11);
    ASSERT_TRUE(writePng(path("noise.png"), 24, 18, [&](int, int) {
        return Color4B{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                       static_cast<uint8_t>(random()), static_cast<uint8_t>(random() % 2 ? 255 : 90)};
    }));
    OffscreenRenderer renderer(80, 60);
    Node* root = Node::create();
    const float rotations[] = {0.0f, 30.0f, 0.0f, 200.0f};
    const float scales[] = {1.0f, 1.5f, 0.7f, 1.2f};
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::create("noise.png");
        sprite->setPosition(15.0f + 17.0f * static_cast<float>(i), 30.0f);
        sprite->setRotation(rotations[i]);
        sprite->setScale(scales[i]);
        sprite->setOpacity(i == 2 ? 100 : 255);
        root->addChild(sprite);
    }
    const auto pixels = [&] {
        const SDL_Surface* surface = renderer.getSurface();
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        return std::vector<uint8_t>(bytes, bytes + static_cast<ptrdiff_t>(surface->pitch) * surface->h);
    };
    const auto frame = [&] {
        renderer.beginFrame(Color4B{10, 20, 30, 255});
        renderer.pushClip(Rect{Vec2{5, 5}, Size{70, 50}});
        root->visit(renderer, AffineTransform::kIdentity);
        renderer.popClip();
        renderer.endFrame();
    };
    frame(); // the scaled copies are made on a size's second frame
    DrawList list;
    renderer.setDrawList(&list);
    frame();
    const std::vector<uint8_t> drawn = pixels();
    // The pictures die while the list records: it keeps what it needs of them.
    root->retain();
    root->removeAllChildren();
    ReleasePool::getInstance().drain();
    TextureCache::getInstance()->removeAllTextures();
    frame();
    root->release();
    renderer.setDrawList(nullptr);
    ASSERT_EQ(list.getFrameCount(), 2);

    SDL_SetRenderDrawColor(renderer.getSdlRenderer(), 200, 0, 0, 255);
    SDL_RenderClear(renderer.getSdlRenderer());
    list.replayFrame(renderer.getSdlRenderer(), 0);
    EXPECT_EQ(pixels(), drawn);
}

TEST(DescriptorParsers, SurviveMutatedInput) {
    const std::string seeds[] = {
        R"(<sheet texture="a.png" scale="2"><frame name="n" x="1" y="2" width="3" height="4" rotated="1"/></sheet>)",
        "info face=\"F\" size=8 scale=1\ncommon lineHeight=8 base=8 pages=1\npage id=0 file=\"f.png\"\n"
        "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0\nkerning first=65 "
        "second=66 amount=-1\n",
        R"(<particles texture="s.png" maxParticles="60" duration="0.15" startColor="1 0.9 0.4 1" blend="additive"/>)",
    };
    std::mt19937 random(1234);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[round % 3];
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text.erase(at, 1 + random() % 4);
                break;
            default:
                text.insert(at, 1, "\"=<> \n9-"[random() % 8]);
                break;
            }
        }
        (void)parseSpriteSheet(text);
        (void)parseBitmapFont(text);
        (void)parseParticleDescriptor(text);
        (void)decodeUtf8(text);
    }
}

} // namespace
} // namespace engine::testing
