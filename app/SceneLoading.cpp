#include "app/SceneLoading.h"

#include "app/GameApp.h"
#include "app/GameEvents.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/ActionEase.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/ProgressFromTo.h"
#include "engine/base/Sequence.h"
#include "engine/base/TransitionFade.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePreload.h"
#include "host/NativeUtils.h"
#include "storage/GameSettings.h"
#include "storage/LegacyImport.h"

namespace {

constexpr float kTitleHeight = 0.7f;
constexpr float kTitleScale = 0.85f;
constexpr float kPrepareAfterSeconds = 0.25f;

void importLegacyUserData() {
    SoundManager* sound = SoundManager::getInstance();
    storage::LegacySwitchSetters setters;
    setters.setCanPlayBackgroundMusic = [sound](bool on) { sound->setCanPlayBackgroundMusic(on); };
    setters.setCanPlaySoundEffect = [sound](bool on) { sound->setCanPlaySoundEffect(on); };
    storage::importLegacyUserData(setters);
}

// What the first frame of the game board draws, the tutorial's as well: the head, the board, the
// holder, the leaves and the empty tiles (frames of the sheets, or files), and the bitmap font's
// pages. The loading bar makes their pictures ready while it fills, so that the board's first frame
// after it draws at once instead of decoding several sheets mid-fade. A picture missing here still
// shows, decoded on that frame as before; StartupTest checks that the board's first frame finds
// every one of them ready. They are made ready one after another in the frames the bar spends
// waiting (engine/render/TexturePreload.h), and every other screen's pictures after them.
constexpr const char* kBoardPictures[] = {
    "hud_score_gameplay", "box_score",     "box_bestscore", "ic_cup",           "btn_pause_new",
    "board_game",         "block_0",       "block_holder",  "block_board_2.png", "leaf_top.png",
    "leaf_bot_left.png",  "leaf_bot_right.png",
};

// Loose pictures of the other screens (the statistics chart's bars); the rest of what they draw
// lies on the sheets.
constexpr const char* kOtherScreensPictures[] = {
    "bar_body.png",
    "bar_body_small.png",
    "bar_empty.png",
    "bar_empty_small.png",
};

// After the board's: every other picture the game draws, so that no screen or popup shown later
// (the pause popup, the menu, the statistics, the settings, the game's end) decodes a sheet in the
// frame it first shows.
void prepareOtherScreensPictures() {
    engine::TexturePreload* preload = engine::TexturePreload::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    for (const std::string& sheet : GameApp::spriteSheets()) {
        const std::string picture = sheet.substr(0, sheet.rfind('.')) + ".png";
        preload->add(textures->getTextureForKey(picture));
    }
    for (const char* name : kOtherScreensPictures)
        preload->add(textures->addImageDeferred(name));
}

void prepareBoardPictures() {
    engine::TexturePreload* preload = engine::TexturePreload::getInstance();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* name : kBoardPictures) {
        if (const engine::SpriteFrame* frame = frames->getSpriteFrameByName(name))
            preload->add(frame->getTexture());
        else
            preload->add(engine::TextureCache::getInstance()->addImageDeferred(name));
    }
    for (const std::string& font : GameApp::fonts()) {
        if (!font.ends_with(".fnt")) continue;
        if (const engine::BitmapFont* bitmap = engine::BitmapFont::getOrLoad(font))
            preload->add(bitmap->getPage(0));
    }
    prepareOtherScreensPictures();
}

} // namespace

SceneLoading* SceneLoading::create() {
    return engine::createAndInit<SceneLoading>();
}

bool SceneLoading::init() {
    if (!engine::Scene::init()) return false;
    NativeUtils::hideAd();
    NativeUtils::showInHouseAd();
    importLegacyUserData();

    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre{win.width / 2, win.height / 2};
    if (engine::Sprite* background = Util::createSprite("bg_game.png", centre)) {
        const engine::Size picture = background->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            background->setScale(win.width / picture.width, win.height / picture.height);
        addChild(background);
    }
    if (engine::Sprite* title =
            Util::createSprite("title_game", {win.width / 2, kTitleHeight * win.height})) {
        title->setScale(kTitleScale);
        addChild(title);
    }
    engine::Sprite* frame = Util::createSprite("loading_back", centre);
    if (frame != nullptr) addChild(frame);

    engine::ProgressTimer* bar = engine::ProgressTimer::create(Util::createSprite("loading_top"));
    if (bar != nullptr && frame != nullptr) {
        bar->setName(kBarName);
        bar->setType(engine::ProgressTimer::Type::Bar);
        bar->setMidpoint({0.0f, 0.0f});
        bar->setBarChangeRate({1.0f, 0.0f});
        bar->setCascadeOpacityEnabled(true);
        bar->setPercentage(0.0f);
        const engine::Size inside = frame->getContentSize();
        bar->setPosition({inside.width / 2, inside.height / 2});
        frame->addChild(bar);
        bar->runAction(engine::Sequence::create(
            engine::EaseSineIn::create(engine::ProgressFromTo::create(kLoadingSeconds, 0.0f, 100.0f)),
            engine::CallFunc::create([] { goToFirstScreen(); })));
    } else {
        // Without the bar's pictures the wait is the same; the player still gets past it.
        runAction(engine::Sequence::create(engine::DelayTime::create(kLoadingSeconds),
                                           engine::CallFunc::create([] { goToFirstScreen(); })));
    }
    // Once the bar is under way: the loading screen's first frames are its own.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPrepareAfterSeconds),
                                       engine::CallFunc::create([] { prepareBoardPictures(); })));
    return true;
}

void SceneLoading::onEnter() {
    engine::Scene::onEnter();
    GameEvents::reportSceneChanged(SceneType::kSceneLoading);
}

void SceneLoading::goToFirstScreen() {
    SceneType next = SceneType::kSceneTutorial;
    if (storage::isTutorialFinished()) {
        NativeUtils::showFullScreenAd();
        next = SceneType::kSceneGameplay;
    }
    engine::Scene* scene = Util::getSceneBySceneType(next);
    if (scene == nullptr) return;
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
}
