#include "RenderTestSupport.h"

#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TexturePreload.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // 16 × 8 sheet: "quad" at (0, 0) 8 × 8 with red / green over blue / white quadrants; "bar" is an
        // upright 8 × 4 picture (yellow left half, magenta right half) stored turned clockwise at
        // (8, 0) as 4 × 8, so its yellow half is the stored top.
        ASSERT_TRUE(writePng(path("sheet.png"), 16, 8, [](int x, int y) {
            if (x < 8) {
                if (y < 4) return x < 4 ? kRed : kGreen;
                return x < 4 ? kBlue : kWhite;
            }
            if (x < 12) return y < 4 ? kYellow : kMagenta;
            return Color4B{0, 0, 0, 0};
        }));
        writeText(path("sheet.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<sheet texture="sheet.png" width="16" height="8" scale="1">
  <frame name="quad" x="0" y="0" width="8" height="8" rotated="0" offsetX="0" offsetY="0" sourceWidth="8" sourceHeight="8"/>
  <frame name="bar" x="8" y="0" width="8" height="4" rotated="1" offsetX="0" offsetY="0" sourceWidth="8" sourceHeight="4"/>
  <frame name="trimmed" x="0" y="0" width="4" height="4" rotated="0" offsetX="-2" offsetY="2" sourceWidth="8" sourceHeight="8"/>
</sheet>)");
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
};

TEST_F(SpriteTest, SheetSpriteLandsWhereItsTransformSays) {
    OffscreenRenderer renderer(64, 64);
    ASSERT_TRUE(renderer.isValid());
    Node* root = Node::create();
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    root->addChild(parent);
    Sprite* sprite = Sprite::createWithSpriteFrameName("quad");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setPosition(10, 10); // world centre (20, 20); scaled ×2 it covers 12…28
    sprite->setScale(2.0f);
    parent->addChild(sprite);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(14, 26), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(26, 26), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(14, 14), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(26, 14), kWhite));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 10), kBlack));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 30), kBlack));

    // A quarter turn clockwise brings the top-left quadrant to the top-right.
    sprite->setRotation(90.0f);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(26, 26), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(26, 14), kGreen));

    // Anchor at the bottom-left and a flip mirror the picture about its own box.
    sprite->setRotation(0.0f);
    sprite->setAnchorPoint(Vec2{0, 0});
    sprite->setFlippedX(true);
    drawTree(renderer, root); // covers 20…36
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(22, 34), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(34, 34), kRed));
}

TEST_F(SpriteTest, RotatedAndTrimmedFramesDrawUpright) {
    OffscreenRenderer renderer(64, 64);
    Node* root = Node::create();
    Sprite* bar = Sprite::createWithSpriteFrameName("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(8, 4));
    bar->setPosition(48, 48); // 44…52 × 46…50
    root->addChild(bar);
    // The trimmed 4 × 4 red corner sits in the top-left quarter of its 8 × 8 box.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), Size(8, 8));
    trimmed->setPosition(20, 20); // box 16…24
    root->addChild(trimmed);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(45.5f, 48), kYellow));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(50.5f, 48), kMagenta));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(17, 23), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(23, 23), kBlack));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(17, 17), kBlack));
}

TEST_F(SpriteTest, ContentSizeStretchesAndNineSliceKeepsCorners) {
    // 12 × 12: 4-pixel red corners, green edges, blue middle.
    ASSERT_TRUE(writePng(path("box.png"), 12, 12, [](int x, int y) {
        const bool edgeX = x < 4 || x >= 8;
        const bool edgeY = y < 4 || y >= 8;
        if (edgeX && edgeY) return kRed;
        if (edgeX || edgeY) return kGreen;
        return kBlue;
    }));
    OffscreenRenderer renderer(64, 64);
    Node* root = Node::create();
    Sprite* stretched = Sprite::create("box.png");
    Sprite* sliced = Sprite::create("box.png");
    ASSERT_NE(stretched, nullptr);
    ASSERT_NE(sliced, nullptr);
    for (Sprite* sprite : {stretched, sliced}) {
        sprite->setAnchorPoint(Vec2{0, 0});
        sprite->setContentSize(Size(40, 20));
        root->addChild(sprite);
    }
    stretched->setPosition(0, 0);
    sliced->setPosition(0, 30);
    sliced->setScale9Enabled(true);
    sliced->setCapInsets(Rect(4, 4, 4, 4));
    drawTree(renderer, root);
    // Stretched: the corner grows to 40/3 × 20/3 units.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 2), kRed));
    // Nine-slice: corners stay 4 × 4, edges stretch, the middle fills the rest.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(2, 32), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(38, 48), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 32), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(2, 40), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(20, 40), kBlue));

    // A zero inset rectangle stretches the whole picture, like a plain sprite.
    sliced->setCapInsets(Rect::kZero);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 32), kRed));
}

TEST_F(SpriteTest, GrayscaleOpacityAndColourReachThePixels) {
    OffscreenRenderer renderer(64, 64);
    Node* root = Node::create();
    Node* fading = Node::create();
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    root->addChild(fading);
    Sprite* gray = Sprite::createWithSpriteFrameName("quad");
    Sprite* faded = Sprite::createWithSpriteFrameName("quad");
    Sprite* tinted = Sprite::createWithSpriteFrameName("quad");
    gray->setPosition(10, 10);
    gray->setGrayscale(true);
    faded->setPosition(30, 10);
    tinted->setPosition(50, 10);
    tinted->setColor(Color3B{255, 0, 0});
    root->addChild(gray);
    fading->addChild(faded);
    root->addChild(tinted);
    drawTree(renderer, root);
    const Color4B grey = renderer.readDesignPixel(8, 12); // was red
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, 77, 3);
    // Half-transparent over black: white turns mid-grey.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(32, 8), Color4B{128, 128, 128, 255}, 6));
    // A red tint keeps white's red and drops green from the green quadrant.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(52, 8), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(52, 12), kBlack));
}

TEST_F(SpriteTest, MissingPicturesGiveNoSprite) {
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing"), nullptr);
    writeText(path("broken.png"), "not a picture");
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    // A sprite keeps its picture when asked for one that does not exist.
    Sprite* sprite = Sprite::createWithSpriteFrameName("quad");
    EXPECT_FALSE(sprite->setSpriteFrame(std::string("missing")));
    EXPECT_FALSE(sprite->setTexture(std::string("missing.png")));
    EXPECT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_TRUE(sprite->setSpriteFrame(std::string("bar")));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
}

TEST_F(SpriteTest, ContentScaleFactorSizesFramesWithoutTheirOwnScale) {
    Director::getInstance().setContentScaleFactor(2.0f);
    ASSERT_TRUE(writePng(path("cell.png"), 140, 140, [](int, int) { return kRed; }));
    Sprite* cell = Sprite::create("cell.png");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), Size(70, 70));
    // The sheet names its own scale of 1, which wins.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("quad")->getContentSize(), Size(8, 8));
}

TEST(SpriteSheetParse, KeepsWellFormedFramesOnly) {
    struct Case {
        const char* xml;
        bool parses;
        size_t frames;
    };
    const Case cases[] = {
        {"", false, 0},
        {"<sheet/>", false, 0},                      // no texture
        {"<other texture='a.png'/>", false, 0},      // wrong root
        {"<sheet texture='a.png'><frame", false, 0}, // not XML
        {"<sheet texture='a.png'/>", true, 0},
        {"<sheet texture='a.png'><frame name='a' x='0' y='0' width='2' height='2'/></sheet>", true, 1},
        {"<sheet texture='a.png'><frame x='0' y='0' width='2' height='2'/></sheet>", true, 0}, // no name
        {"<sheet texture='a.png'><frame name='a' x='-1' y='0' width='2' height='2'/></sheet>", true,
         0}, // negative
        {"<sheet texture='a.png'><frame name='a' x='0' y='0' width='0' height='2'/></sheet>", true,
         0}, // empty
    };
    for (const Case& c : cases) {
        const auto sheet = parseSpriteSheet(c.xml);
        EXPECT_EQ(sheet.has_value(), c.parses) << c.xml;
        if (sheet) {
            EXPECT_EQ(sheet->frames.size(), c.frames) << c.xml;
        }
    }
    const auto sheet = parseSpriteSheet("<sheet texture='t.png' scale='2'><frame name='n' x='1' y='2' "
                                        "width='3' height='4' rotated='1' offsetX='1.5' "
                                        "offsetY='-2' sourceWidth='7' sourceHeight='9'/></sheet>");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->scale, 2.0f);
    const SheetFrame& f = sheet->frames.at(0);
    EXPECT_EQ(f.rect.x, 1);
    EXPECT_EQ(f.rect.height, 4);
    EXPECT_TRUE(f.rotated);
    EXPECT_EQ(f.offsetX, 1.5f);
    EXPECT_EQ(f.offsetY, -2.0f);
    EXPECT_EQ(f.sourceWidth, 7);
}

TEST_F(SpriteTest, EarlierSheetKeepsItsFrameNamesAndOutOfTextureFramesAreSkipped) {
    ASSERT_TRUE(writePng(path("other.png"), 4, 4, [](int, int) { return kBlue; }));
    writeText(path("other.plist"), R"(<sheet texture="other.png">
  <frame name="quad" x="0" y="0" width="4" height="4"/>
  <frame name="fresh" x="0" y="0" width="4" height="4"/>
  <frame name="outside" x="2" y="2" width="4" height="4"/>
</sheet>)");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("other.plist"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(cache->getSpriteFrameByName("quad")->getRectInPixels().width, 8);
    EXPECT_NE(cache->getSpriteFrameByName("fresh"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("outside"), nullptr);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("absent.plist"));
    writeText(path("orphan.plist"),
              R"(<sheet texture="absent.png"><frame name="x" x="0" y="0" width="1" height="1"/></sheet>)");
    EXPECT_FALSE(cache->addSpriteFramesWithFile("orphan.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("x"), nullptr);
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// A sheet's PNG is read for its size when the sheet loads and decoded by its first draw; a file
// that changed size in between gives a texture that draws nothing rather than wrong pixels.
TEST_F(SpriteTest, SheetPicturesDecodeOnFirstDrawAndAStaleFileDrawsNothing) {
    Texture2D* texture = SpriteFrameCache::getInstance()->getSpriteFrameByName("quad")->getTexture();
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
    OffscreenRenderer renderer(16, 16);
    ASSERT_TRUE(renderer.isValid());
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("quad");
    sprite->setPosition(8, 8);
    root->addChild(sprite);
    drawTree(renderer, root);
    EXPECT_TRUE(texture->isDecoded());
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(6, 10), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 6), kWhite));

    ASSERT_TRUE(writePng(path("stale.png"), 4, 4, [](int, int) { return kBlue; }));
    writeText(path("stale.plist"), R"(<sheet texture="stale.png">
  <frame name="stale" x="0" y="0" width="4" height="4"/>
</sheet>)");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("stale.plist"));
    ASSERT_TRUE(writePng(path("stale.png"), 8, 8, [](int, int) { return kBlue; }));
    Sprite* stale = Sprite::createWithSpriteFrameName("stale");
    stale->setPosition(8, 8);
    root->removeAllChildren();
    root->addChild(stale);
    drawTree(renderer, root);
    EXPECT_FALSE(stale->getTexture()->isDecoded());
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(8, 8), kBlack));
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// A scene's first frame has every picture it draws decoding side by side before it draws, and
// shows each of them whole, as later frames do; a file damaged since its size was read draws
// nothing and is read only once.
TEST_F(SpriteTest, FirstFrameOfASceneDecodesItsPicturesAheadAndDrawsThemWhole) {
    ASSERT_TRUE(writePng(path("left.png"), 8, 16, [](int, int) { return kGreen; }));
    ASSERT_TRUE(writePng(path("right.png"), 8, 16, [](int, int) { return kYellow; }));
    ASSERT_TRUE(writePng(path("damaged.png"), 4, 4, [](int, int) { return kBlue; }));
    Scene* scene = Scene::create();
    Sprite* left = Sprite::create("left.png");
    Sprite* right = Sprite::create("right.png");
    Sprite* damaged = Sprite::create("damaged.png");
    ASSERT_TRUE(left != nullptr && right != nullptr && damaged != nullptr);
    {
        // The header stays, the pixels after it go.
        const auto size = std::filesystem::file_size(path("damaged.png"));
        std::filesystem::resize_file(path("damaged.png"), size / 2);
    }
    left->setPosition(4, 8);
    right->setPosition(12, 8);
    damaged->setPosition(8, 8);
    scene->addChild(left);
    scene->addChild(right);
    scene->addChild(damaged);
    Director::getInstance().runWithScene(scene);
    EXPECT_FALSE(left->getTexture()->isDecoded());

    OffscreenRenderer renderer(16, 16);
    ASSERT_TRUE(renderer.isValid());
    for (int frame = 0; frame < 2; ++frame) {
        renderer.beginFrame(kBlack);
        Director::getInstance().drawScene(renderer);
        renderer.endFrame();
        EXPECT_TRUE(colorIs(renderer.readDesignPixel(1, 1), kGreen));
        EXPECT_TRUE(colorIs(renderer.readDesignPixel(3, 14), kGreen));
        EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 14), kYellow));
        EXPECT_TRUE(colorIs(renderer.readDesignPixel(15, 1), kYellow));
        EXPECT_FALSE(damaged->getTexture()->isDecoded());
    }
    std::filesystem::remove(path("damaged.png"));
    ASSERT_TRUE(writePng(path("damaged.png"), 4, 4, [](int, int) { return kBlue; }));
    renderer.beginFrame(kBlack);
    Director::getInstance().drawScene(renderer);
    renderer.endFrame();
    EXPECT_FALSE(damaged->getTexture()->isDecoded());
}

// Calls kept while pictures decode ahead are carried out in their order, clips included.
TEST_F(SpriteTest, DecodingAheadKeepsTheOrderOfDrawsAndClips) {
    ASSERT_TRUE(writePng(path("wide.png"), 16, 16, [](int, int) { return kGreen; }));
    ASSERT_TRUE(writePng(path("small.png"), 4, 4, [](int, int) { return kRed; }));
    Sprite* wide = Sprite::create("wide.png");
    Sprite* small = Sprite::create("small.png");
    ASSERT_TRUE(wide != nullptr && small != nullptr);
    wide->setPosition(8, 8);
    small->setPosition(10, 10);
    OffscreenRenderer renderer(16, 16);
    ASSERT_TRUE(renderer.isValid());
    renderer.beginFrame(kBlack);
    renderer.decodeAhead([&] {
        renderer.pushClip(Rect{0, 0, 8, 16});
        wide->visit(renderer, AffineTransform::kIdentity);
        renderer.popClip();
        small->visit(renderer, AffineTransform::kIdentity);
    });
    renderer.endFrame();
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(4, 4), kGreen));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 4), kBlack));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(10, 10), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(14, 14), kBlack));
}

// A picture first met in a later frame (a popup's, a transition's incoming scene's) decodes ahead
// as well: the calls from it on are kept and carried out in their order, so what is drawn after it
// stays on top, and a picture the renderer holds already starts no decode.
TEST_F(SpriteTest, APictureMetInALaterFrameDecodesAheadAndKeepsTheOrder) {
    ASSERT_TRUE(writePng(path("under.png"), 16, 16, [](int, int) { return kGreen; }));
    ASSERT_TRUE(writePng(path("late.png"), 16, 16, [](int, int) { return kRed; }));
    ASSERT_TRUE(writePng(path("over.png"), 4, 4, [](int, int) { return kYellow; }));
    Scene* scene = Scene::create();
    Sprite* under = Sprite::create("under.png");
    Sprite* over = Sprite::create("over.png");
    Sprite* late = Sprite::create("late.png");
    ASSERT_TRUE(under != nullptr && over != nullptr && late != nullptr);
    for (Sprite* sprite : {under, over, late})
        sprite->setPosition(8, 8);
    scene->addChild(under, 0);
    scene->addChild(over, 2);
    Director::getInstance().runWithScene(scene);
    OffscreenRenderer renderer(16, 16);
    ASSERT_TRUE(renderer.isValid());
    const auto frame = [&] {
        renderer.beginFrame(kBlack);
        Director::getInstance().drawScene(renderer);
        renderer.endFrame();
    };
    frame();
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(1, 1), kGreen));
    EXPECT_FALSE(late->getTexture()->isDecoded());

    scene->addChild(late, 1);
    frame();
    EXPECT_TRUE(late->getTexture()->isDecoded());
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(1, 1), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(8, 8), kYellow));

    // Held by the renderer, its pixels let go: it starts no decode, though a new picture beneath
    // it has the frame's calls kept.
    EXPECT_TRUE(late->getTexture()->releasePixels());
    ASSERT_TRUE(writePng(path("beneath.png"), 4, 4, [](int, int) { return kBlue; }));
    Sprite* beneath = Sprite::create("beneath.png");
    ASSERT_NE(beneath, nullptr);
    scene->addChild(beneath, -1);
    frame();
    EXPECT_FALSE(late->getTexture()->isDecoded());
    EXPECT_FALSE(late->getTexture()->isDecodingAhead());
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(1, 1), kRed));
}

// In a sheet 41 pixels wide a picture from x = 8 to 16 has corners whose coordinates, 8 / 41 and
// 16 / 41, come back a hair below 8 and 16: copied upright it still shows its own pixels, not the
// column before it.
TEST_F(SpriteTest, APictureWhoseCornersRoundShortOfItsPixelsShowsItsOwnPixels) {
    ASSERT_TRUE(writePng(path("odd.png"), 41, 8, [](int x, int) {
        if (x < 8) return kRed;
        return x < 16 ? kGreen : kBlue;
    }));
    writeText(path("odd.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<sheet texture="odd.png" width="41" height="8" scale="1">
  <frame name="odd" x="8" y="0" width="8" height="8" rotated="0" offsetX="0" offsetY="0" sourceWidth="8" sourceHeight="8"/>
</sheet>)");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd.plist"));
    OffscreenRenderer renderer(16, 16);
    ASSERT_TRUE(renderer.isValid());
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("odd");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(8, 8); // 4…12
    root->addChild(sprite);
    drawTree(renderer, root);
    for (int x = 4; x < 12; ++x)
        EXPECT_TRUE(colorIs(renderer.readDesignPixel(x, 8), kGreen)) << x;
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(3, 8), kBlack));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 8), kBlack));
}

// Pictures queued for a screen to come are made ready between frames one at a time: never more
// than one decodes, or waits decoded for its upload, and each ends up uploaded, so that the frame
// that first draws them finds them at hand and decodes nothing. A picture the renderer holds
// already when its turn comes (a GPU renderer let its pixels go) is not decoded again.
TEST_F(SpriteTest, QueuedPicturesAreMadeReadyOneAtATimeBetweenFrames) {
    const Color4B colours[] = {kRed, kGreen, kBlue};
    std::vector<Texture2D*> queued;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "queued" + std::to_string(i) + ".png";
        ASSERT_TRUE(writePng(path(name), 16, 16, [&](int, int) { return colours[i]; }));
        queued.push_back(TextureCache::getInstance()->addImageDeferred(name));
        ASSERT_NE(queued.back(), nullptr);
    }
    OffscreenRenderer renderer(16, 16);
    ASSERT_TRUE(renderer.isValid());
    // The last one is held already, its pixels let go.
    ASSERT_NE(renderer.uploadTexture(queued[2]), nullptr);
    ASSERT_TRUE(queued[2]->releasePixels());
    TexturePreload* preload = TexturePreload::getInstance();
    struct Emptied {
        ~Emptied() { TexturePreload::getInstance()->clear(); }
    } emptied;
    for (Texture2D* texture : queued)
        preload->add(texture);
    preload->add(queued[0]); // once is enough
    EXPECT_EQ(preload->size(), 3u);

    Director::getInstance().runWithScene(Scene::create());
    const auto frame = [&] {
        renderer.beginFrame(kBlack);
        Director::getInstance().drawScene(renderer);
        renderer.endFrame();
    };
    for (int frames = 0; !preload->isEmpty() && frames < 10000; ++frames) {
        frame();
        int inFlight = 0;
        for (Texture2D* texture : queued) {
            if (texture->isDecodingAhead() || (texture->isDecoded() && !renderer.holdsUpload(*texture))) ++inFlight;
        }
        EXPECT_LE(inFlight, 1);
        if (!preload->isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(preload->isEmpty());
    for (Texture2D* texture : queued)
        EXPECT_TRUE(renderer.holdsUpload(*texture));
    EXPECT_FALSE(queued[2]->isDecoded());
    EXPECT_FALSE(queued[2]->isDecodingAhead());

    // Their first frame draws them straight away.
    Scene* scene = Scene::create();
    for (int i = 0; i < 2; ++i) {
        Sprite* sprite = Sprite::createWithTexture(queued[i]);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(4.0f + 8.0f * i, 8);
        sprite->setScale(0.5f);
        scene->addChild(sprite);
    }
    Director::getInstance().replaceScene(scene);
    Director::getInstance().mainLoop(0.0f);
    frame();
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(4, 8), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 8), kGreen));
}

// A picture that can be read again from its file lets go of its pixels and decodes them again
// when next needed, knowing meanwhile whether it is opaque; one made in memory keeps them.
TEST_F(SpriteTest, APictureFromAFileReleasesItsPixelsAndDecodesThemAgain) {
    ASSERT_TRUE(writePng(path("solid.png"), 4, 4, [](int, int) { return kBlue; }));
    Texture2D* texture = TextureCache::getInstance()->addImageDeferred("solid.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->releasePixels());
    ASSERT_NE(texture->getSurface(), nullptr);
    EXPECT_TRUE(texture->releasePixels());
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_TRUE(texture->isOpaque());
    EXPECT_FALSE(texture->isDecoded());
    Texture2D* grey = texture->getGrayscale();
    ASSERT_NE(grey, texture);
    EXPECT_FALSE(texture->isDecoded());
    const SDL_Surface* pixels = texture->getSurface();
    ASSERT_NE(pixels, nullptr);
    const auto* first = static_cast<const Uint8*>(pixels->pixels);
    EXPECT_EQ(first[2], 255);
    EXPECT_EQ(first[3], 255);

    Texture2D* solid = Texture2D::createSolid(1, 2, 3, 255);
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->releasePixels());
    EXPECT_TRUE(solid->isDecoded());
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// SDL's software renderer holds each picture once: the picture reads its pixels in the renderer's
// copy, draws and greys from there as before, and takes a copy of its own back when the renderer
// goes; a second software renderer copies it as any other.
TEST_F(SpriteTest, TheSoftwareRendererHoldsEachPictureOnce) {
    ASSERT_TRUE(writePng(path("halves.png"), 4, 4, [](int x, int) { return x < 2 ? kRed : kBlue; }));
    Texture2D* file = TextureCache::getInstance()->addImageDeferred("halves.png");
    ASSERT_NE(file, nullptr);
    SurfacePtr green(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(green);
    SDL_FillRect(green.get(), nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    Texture2D* made = Texture2D::createWithSurface(std::move(green));
    ASSERT_NE(made, nullptr);
    made->retain();
    for (Texture2D* texture : {file, made}) {
        SCOPED_TRACE(texture == file ? "from a file" : "made in memory");
        const SDL_Surface* own = texture->getSurface();
        ASSERT_NE(own, nullptr);
        const std::vector<Uint8> before(static_cast<const Uint8*>(own->pixels),
                                        static_cast<const Uint8*>(own->pixels) + own->pitch * own->h);
        {
            auto window = std::make_unique<OffscreenRenderer>(4, 4);
            ASSERT_TRUE(window->isValid());
            SDL_Texture* copy = window->uploadTexture(texture);
            ASSERT_NE(copy, nullptr);
            EXPECT_TRUE(texture->arePixelsLent());
            void* held = nullptr;
            int pitch = 0;
            ASSERT_EQ(SDL_LockTexture(copy, nullptr, &held, &pitch), 0);
            SDL_UnlockTexture(copy);
            EXPECT_EQ(texture->getSurface()->pixels, held);
            // Another software renderer (a frame capture beside the window) makes its own copy.
            OffscreenRenderer capture(4, 4);
            ASSERT_NE(capture.uploadTexture(texture), nullptr);
            EXPECT_EQ(texture->getSurface()->pixels, held);
            Node* root = Node::create();
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(2, 2);
            root->addChild(sprite);
            drawTree(*window, root);
            drawTree(capture, root);
            for (OffscreenRenderer* renderer : {window.get(), &capture}) {
                EXPECT_TRUE(colorIs(renderer->readPixel(0, 0), texture == file ? kRed : Color4B{0, 255, 0, 255}));
                EXPECT_TRUE(colorIs(renderer->readPixel(3, 3), texture == file ? kBlue : Color4B{0, 255, 0, 255}));
            }
            EXPECT_NE(texture->getGrayscale(), texture);
        }
        EXPECT_FALSE(texture->arePixelsLent());
        const SDL_Surface* back = texture->getSurface();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), static_cast<const Uint8*>(back->pixels)));
    }
    made->release();
}

} // namespace
} // namespace engine::testing
