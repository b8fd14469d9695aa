#include "app/GameApp.h"
#include "app/SceneLoading.h"
#include "app/SceneType.h"
#include "app/Util.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePreload.h"
#include "gameplay/SceneGameplay.h"
#include "desktop/FrameCapture.h"
#include "storage/GameSettings.h"
#include "tests/support/GameHarness.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(Startup, SetsUpTheScreenTheSheetsAndTheSoundsThenRunsTheGame) {
    qbp_test::GameHarness harness;
    ASSERT_TRUE(harness.boot());
    auto& director = engine::Director::getInstance();
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 60.0, 1e-6);
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_EQ(director.getDesignResolutionSize(), (engine::Size{640, 1136}));
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(director.getWinSize(), (engine::Size{639, 1136})); // 1080 × 1920 pixels
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 2.0f);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"hd_textures"});
    for (const std::string& sheet : GameApp::spriteSheets()) {
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    // Every sound the game plays is preloaded from where it is played, and nothing else.
    const auto& preloads = harness.audio().getPreloads();
    EXPECT_EQ(preloads.size(), 16u);
    for (const char* file :
         {"sound/bird_chirping_jungle.mp3", "sound/tile_style_click.mp3", "sound/voice_well_done.mp3"}) {
        EXPECT_NE(std::find(preloads.begin(), preloads.end(), file), preloads.end()) << file;
    }
    for (const std::string& file : preloads)
        EXPECT_EQ(file.rfind("sound/", 0), 0u) << file;
    EXPECT_NE(harness.scene<SceneGameplay>(), nullptr);
}

// A sound backend without a device: it plays and loads nothing.
class DeviceLessAudio final : public engine::AudioEngine::Backend {
public:
    int play(const std::string&, bool, float) override { return engine::AudioEngine::kInvalidAudioId; }
    void stop(int) override {}
    void stopAll() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void setVolume(int, float) override {}
    void preload(const std::string&, engine::AudioEngine::PreloadCallback callback) override {
        if (callback) callback(false);
    }
    void uncache(const std::string&) override {}
    void uncacheAll() override {}
    void setFinishCallback(int, engine::AudioEngine::FinishCallback) override {}
    bool isPlaying(int) const override { return false; }
    void update(float) override {}
    bool canLoadSounds() const override { return false; }
};

TEST(Startup, AFailedSoundPreloadIsReportedOnlyWhereTheBackendCanLoadSounds) {
    qbp_test::GameHarness harness;
    harness.startScreen();
    GameApp app;
    std::vector<std::string> failed;
    harness.audio().setMissing("sound/gameover.mp3");
    app.preloadAllSoundEffects(&failed);
    EXPECT_EQ(failed, std::vector<std::string>{"sound/gameover.mp3"});

    // Without a device every preload fails: only a file that is not there counts as failed.
    engine::AudioEngine::setBackend(std::make_unique<DeviceLessAudio>());
    failed.clear();
    app.preloadAllSoundEffects(&failed);
    EXPECT_TRUE(failed.empty());
}

TEST(Startup, TheTextureArchiveKeyIsReadFromItsSetting) {
    using Key = std::array<std::uint32_t, 4>;
    EXPECT_EQ(GameApp::parseTextureArchiveKey("0x1,0x2,0x3,0xffffffff"), (Key{1, 2, 3, 0xffffffffu}));
    EXPECT_EQ(GameApp::parseTextureArchiveKey("10 20 30 40"), (Key{10, 20, 30, 40}));
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,x,4", "1,2,3,0x100000000", "-1,2,3,4"}) {
        EXPECT_FALSE(GameApp::parseTextureArchiveKey(bad)) << bad;
    }
    EXPECT_FALSE(GameApp::getTextureArchiveKey()); // this build's sheets are not encrypted
}

class SceneChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        harness.advance(1.5);
        first = harness.scene<SceneGameplay>();
    }
    bool inputOn() { return engine::Director::getInstance().getEventDispatcher().isEnabled(); }

    qbp_test::GameHarness harness;
    SceneGameplay* first = nullptr;
};

TEST_F(SceneChangeTest, TheTitleCardCoversTheOldScreenAndInputStaysOffUntilTheNewOneIsLive) {
    Util::replaceScene(SceneType::kSceneGameplay);
    engine::Node* card = first->getChildByTag(Util::kOverlayTag);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLocalZOrder(), Util::kOverlayZOrder);
    EXPECT_FALSE(inputOn());

    // The back key during the change is ignored.
    const std::size_t clicks = harness.audio().countPlays("sound/buttonclick.mp3");
    harness.advance(0.3);
    harness.pressBack();
    EXPECT_EQ(harness.audio().countPlays("sound/buttonclick.mp3"), clicks);

    harness.advance(0.3); // 0.6 s: the new screen shows beneath the shrinking title
    EXPECT_FALSE(inputOn());
    harness.advance(0.1); // past 0.66 s
    auto* second = harness.scene<SceneGameplay>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(second->getChildByTag(Util::kOverlayTag), nullptr);
}

TEST_F(SceneChangeTest, AScreenThisBuildCannotMakeLeavesTheGameAsItWas) {
    for (SceneType type : {static_cast<SceneType>(-1), static_cast<SceneType>(9)}) {
        Util::replaceScene(type);
        harness.advance(1.0);
        EXPECT_EQ(harness.scene<SceneGameplay>(), first);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(first->getChildByTag(Util::kOverlayTag), nullptr);
    }
}


// Whether the sheet holding the frame `name` has been decoded (or is decoding): a sheet is a
// picture of up to 2048 × 2048 pixels, 16 MiB once decoded and as much again once uploaded.
bool sheetDecoded(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    EXPECT_NE(frame, nullptr) << name;
    const engine::Texture2D* texture = frame != nullptr ? frame->getTexture() : nullptr;
    return texture != nullptr && (texture->isDecoded() || texture->isDecodingAhead());
}

// The first frame of a launch, the loading screen, decodes its background and the one sheet of the
// title and the bar; the board's first frame (a returning player's, after the loading bar) decodes
// the sheets of the board and its head, not those of popup and menu buttons or of the statistics
// screen.
TEST(Startup, TheFirstFramesDecodeOnlyTheSheetsTheyDraw) {
    engine::OffscreenRenderer renderer(640, 1136);
    ASSERT_TRUE(renderer.isValid());
    for (const bool returning : {false, true}) {
        // Pictures decoded before are forgotten: the boot loads every sheet anew.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        qbp_test::HarnessOptions options;
        options.returningPlayer = returning;
        options.screenPixels = {640.0f, 1136.0f};
        qbp_test::GameHarness harness(options);
        // A returning player's boot waits out the loading bar, undrawn; a new player's stops at it.
        ASSERT_TRUE(harness.boot());
        harness.driver().setRenderer(&renderer);
        harness.step();
        if (!returning) {
            EXPECT_TRUE(sheetDecoded("loading_back"));
            EXPECT_TRUE(sheetDecoded("title_game"));
            for (const char* elsewhere : {"btn_pause_new", "block_0", "btn_x", "chart_board"})
                EXPECT_FALSE(sheetDecoded(elsewhere)) << elsewhere;
        } else {
            ASSERT_NE(harness.scene<SceneGameplay>(), nullptr);
            EXPECT_TRUE(sheetDecoded("btn_pause_new"));
            EXPECT_TRUE(sheetDecoded("block_0"));
            for (const char* elsewhere : {"btn_x", "chart_board", "loading_back"})
                EXPECT_FALSE(sheetDecoded(elsewhere)) << elsewhere;
        }
        harness.driver().setRenderer(nullptr);
    }
}

// The loading bar makes the board's pictures ready in the frames it spends waiting, then every
// other screen's, so that the board's first frames (the second half of the fade) upload nothing: a
// picture the board draws first and the loading screen's list leaves out fails here.
TEST(Startup, TheLoadingBarMakesTheBoardsPicturesReady) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::OffscreenRenderer renderer(640, 1136);
    ASSERT_TRUE(renderer.isValid());
    qbp_test::HarnessOptions options;
    options.returningPlayer = false; // stops at the loading bar
    options.screenPixels = {640.0f, 1136.0f};
    qbp_test::GameHarness harness(options);
    ASSERT_TRUE(harness.boot());
    // A returning player's bar leads to the board.
    storage::storeTutorialStep(storage::kTutorialFinishedStep);
    const engine::TexturePreload* preload = engine::TexturePreload::getInstance();
    // Frames as a window draws them; each waits for the decode it started, as the bar's real
    // time would let it finish.
    const auto frame = [&] {
        harness.step();
        desktop::drawRunningScene(renderer);
        while (preload->isWaitingForDecode())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    frame();
    // The bar fills; the fade starts once it is full.
    const auto loading = [&] { return harness.scene<SceneLoading>() != nullptr; };
    for (int frames = 0; loading() && frames < 600; ++frames)
        frame();
    ASSERT_FALSE(loading());
    EXPECT_TRUE(preload->isEmpty());
    // The board's pictures, and every other screen's after them.
    for (const char* picture : {"btn_pause_new", "board_game", "btn_x", "chart_board"})
        EXPECT_TRUE(sheetDecoded(picture)) << picture;
    const std::size_t uploads = renderer.getUploadCount();
    for (int frames = 0; harness.scene<SceneGameplay>() == nullptr && frames < 600; ++frames)
        frame();
    ASSERT_NE(harness.scene<SceneGameplay>(), nullptr);
    EXPECT_EQ(renderer.getUploadCount(), uploads);
}

} // namespace

