// The built assets read through our own engine, the way the game reads them: the six sheets into
// the frame cache, sprites of their frames, both fonts as labels and the star particles. Built only
// when the engine library is part of the build.
#ifdef QBP_HAVE_ENGINE

#include "AssetRoot.h"

#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Node.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qbp::assetcheck {
namespace {

class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setContentScaleFactor(2.0f);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance().setResourceRoot(resourceRoot().string() + "/");
        engine::FileUtils::getInstance().setSearchPaths({"hd_textures"});
        for (const std::string& sheet : sheetNames()) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        }
    }
    void TearDown() override {
        engine::ReleasePool::getInstance().drain();
        engine::BitmapFont::purgeCache(); // fonts stay cached for the process otherwise
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(EngineLoad, EveryFrameBecomesASpriteOfItsDesignSize) {
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->size(), sheets().frames.size());
    for (const auto& [name, frame] : sheets().frames) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, static_cast<float>(frame.unitsWide)) << name;
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, static_cast<float>(frame.unitsHigh)) << name;
    }
}

TEST_F(EngineLoad, TrimmedFramesDrawInPlace) {
    // The hand is trimmed in its sheet; anchored at its top-left corner, its fingertip must land on
    // the anchor point, and a cell must reach the edges of its 70-unit square, and no further.
    engine::OffscreenRenderer renderer(200, 200);
    ASSERT_TRUE(renderer.isValid());
    engine::Node* root = engine::Node::create();
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("hand_pointer");
    ASSERT_NE(hand, nullptr);
    hand->setAnchorPoint(engine::Vec2{0, 1});
    hand->setPosition(20, 180);
    root->addChild(hand);
    engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName("block_3");
    ASSERT_NE(cell, nullptr);
    cell->setPosition(130, 60); // covers 95 ... 165 both ways
    root->addChild(cell);
    renderer.beginFrame(engine::Color4B{0, 0, 0, 0});
    root->visit(renderer, engine::AffineTransform::kIdentity);
    renderer.endFrame();

    EXPECT_GT(renderer.readDesignPixel(22.5f, 177.5f).a, 128) << "no fingertip at the anchor";
    EXPECT_EQ(renderer.readDesignPixel(18.0f, 182.0f).a, 0);
    for (const auto& [x, y] : {std::pair{96.5f, 60.0f}, {163.5f, 60.0f}, {130.0f, 26.5f}, {130.0f, 93.5f}}) {
        EXPECT_GT(renderer.readDesignPixel(x, y).a, 200) << x << ", " << y;
    }
    EXPECT_EQ(renderer.readDesignPixel(93.0f, 60.0f).a, 0);
    EXPECT_EQ(renderer.readDesignPixel(130.0f, 97.0f).a, 0);
}

TEST_F(EngineLoad, BothFontsMakeLabelsOfTheGamesTexts) {
    engine::Label* score = engine::Label::createWithBMFont("fonts/font_02-export2x.fnt", "SCORE\n1234");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getStringNumLines(), 2);
    EXPECT_GT(score->getContentSize().width, 0);
    engine::Label* date = engine::Label::createWithTTF("Weekly Average: 12", "fonts/11S0BLT.TTF", 18);
    ASSERT_NE(date, nullptr);
    EXPECT_GT(date->getContentSize().width, 0);
}

TEST_F(EngineLoad, BitmapNumbersFitTheBoxesTheyAreShownIn) {
    // Size N shows a line 4 x N units high. A six-digit score at size 10 fits the score box it is
    // centred in; the two-line game-over labels at size 9 fit the score panel's height.
    const Frame* box = findFrame("box_score");
    const Frame* panel = findFrame("hud_gameover_score");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(panel, nullptr);
    engine::Label* score = engine::Label::createWithBMFont("fonts/font_02-export2x.fnt", "888888");
    ASSERT_NE(score, nullptr);
    score->setBMFontSize(10);
    EXPECT_LE(score->getContentSize().width, box->unitsWide - 20);
    EXPECT_LE(score->getContentSize().height, box->unitsHigh);
    engine::Label* best = engine::Label::createWithBMFont("fonts/font_02-export2x.fnt", "BEST\n888888");
    ASSERT_NE(best, nullptr);
    best->setBMFontSize(9);
    EXPECT_LE(best->getContentSize().height, panel->unitsHigh - 20);
    EXPECT_LE(best->getContentSize().width, 150); // between the cup and the panel's edge
}

TEST_F(EngineLoad, TheStarBurstLoadsWithItsTexture) {
    engine::ParticleSystem* stars = engine::ParticleSystem::create("particalStar.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_GT(stars->getDescriptor().duration, 0);
    EXPECT_EQ(stars->getDescriptor().blend, engine::BlendMode::Normal);
}

} // namespace
} // namespace qbp::assetcheck

#endif
