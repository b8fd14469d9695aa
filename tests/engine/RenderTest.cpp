#include "RenderTestSupport.h"

#include "engine/base/TransitionScene.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"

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

TEST_F(RendererTest, FadeTransitionsPaintTheirColourThroughTheRenderer) {
    OffscreenRenderer renderer(20, 20);
    const TransitionScene::OverlayPainter& painter = TransitionScene::getOverlayPainter();
    ASSERT_TRUE(painter);
    renderer.beginFrame(kBlack);
    painter(renderer, Rect(0, 0, 10, 20), Color4B{255, 255, 255, 128});
    renderer.endFrame();
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(5, 10), Color4B{128, 128, 128, 255}, 4));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(15, 10), kBlack));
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
