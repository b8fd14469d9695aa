#include "app/GameApp.h"

#include "app/ResolutionManager.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "storage/UserDefaultEnc.h"

#include <cerrno>
#include <cstdlib>

#ifndef QBP_TEXTURE_ARCHIVE_KEY
#define QBP_TEXTURE_ARCHIVE_KEY ""
#endif

GameApp::~GameApp() {
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
}

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

const std::vector<std::string>& GameApp::spriteSheets() {
    static const std::vector<std::string> sheets = {
        "block_marl_ui_0.plist",  "block_marl_ui_1.plist",   "block_marl_hud_0.plist",
        "block_marl_hud_1.plist", "block_marl_object.plist", "block_marl_text.plist",
    };
    return sheets;
}

void GameApp::configureDisplay() {
    auto& director = engine::Director::getInstance();
    // The platform opens its window with the Director's title; Android's host has made its own view.
    if (director.getWindowTitle().empty()) director.setWindowTitle(kWindowTitle);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60.0f);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
    director.setContentScaleFactor(kContentScaleFactor);
    // After the design resolution, so the captured window size is in design units.
    ResolutionManager::getInstance()->setStandarResolution(
        {ResolutionManager::kStandardWidth, ResolutionManager::kStandardHeight});
}

void GameApp::loadSpriteSheets() {
    engine::FileUtils::getInstance().setSearchPaths({"hd_textures"});
    // Our engine reads no encrypted texture archives; a configured key is only kept for a build
    // whose sheets would need it (see getTextureArchiveKey).
    (void)getTextureArchiveKey();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : spriteSheets()) {
        if (!frames->isSpriteFramesWithFileLoaded(sheet)) frames->addSpriteFramesWithFile(sheet);
    }
}

bool GameApp::applicationDidFinishLaunching() {
    configureDisplay();
    loadSpriteSheets();
    preloadAllSoundEffects();
    std::srand(0);

    engine::Scene* first = Util::getSceneBySceneType(SceneType::kSceneGameplay);
    if (first == nullptr) return false;
    engine::Director::getInstance().runWithScene(first);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
    engine::AudioEngine::pauseAll();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    engine::AudioEngine::resumeAll();
}

void GameApp::preloadAllSoundEffects() {
    SoundManager* sound = SoundManager::getInstance();
    for (const std::string& file : SoundManager::allSoundFiles())
        sound->preload(file, {});
}

std::optional<std::array<std::uint32_t, 4>> GameApp::parseTextureArchiveKey(const std::string& text) {
    std::array<std::uint32_t, 4> key{};
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ',' && text[end] != ' ' && text[end] != '\t')
            ++end;
        const std::string word = text.substr(i, end - i);
        if (count == key.size()) return std::nullopt;
        errno = 0;
        char* stop = nullptr;
        const unsigned long long value = std::strtoull(word.c_str(), &stop, 0);
        if (errno != 0 || *stop != '\0' || word[0] == '-' || value > 0xFFFFFFFFull) return std::nullopt;
        key[count++] = static_cast<std::uint32_t>(value);
        i = end;
    }
    if (count != key.size()) return std::nullopt;
    return key;
}

std::optional<std::array<std::uint32_t, 4>> GameApp::getTextureArchiveKey() {
    return parseTextureArchiveKey(QBP_TEXTURE_ARCHIVE_KEY);
}
