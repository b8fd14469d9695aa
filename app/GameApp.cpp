/*
 * Runs the application from start to end. Start-up sets the display, then loads sheets, fonts and
 * sounds, each step adding the names it could not load to one list, and then runs the loading
 * scene. A failed resource is only reported; start-up itself fails only when that scene cannot be
 * made. The settings store is written both on going to the background and on destruction.
 */
#include "app/GameApp.h"

#include "app/ResolutionManager.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Scene.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TrueTypeText.h"
#include "storage/UserDefaultEnc.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>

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
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> sheets = {
        "block_marl_ui_0.plist",  "block_marl_ui_1.plist",   "block_marl_hud_0.plist",
        "block_marl_hud_1.plist", "block_marl_object.plist", "block_marl_text.plist",
    };
    return sheets;
}

const std::vector<std::string>& GameApp::fonts() {
    static const std::vector<std::string> files = {"fonts/font_02-export2x.fnt", "fonts/11S0BLT.TTF"};
    return files;
}

void GameApp::configureDisplay() {
    auto& director = engine::Director::getInstance();
    // The platform opens its window with the Director's title; Android's host has made its own view.
    if (director.getWindowTitle().empty()) director.setWindowTitle(kWindowTitle);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60.0f);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
    // With a factor of 2, a picture 300 pixels wide measures 150 design units.
    director.setContentScaleFactor(kContentScaleFactor);
    // After the design resolution, so the captured window size is in design units.
    ResolutionManager::getInstance()->setStandarResolution(
        {ResolutionManager::kStandardWidth, ResolutionManager::kStandardHeight});
}

void GameApp::loadSpriteSheets(std::vector<std::string>* failed) {
    // Must come before the loop, because the sheet names carry no directory of their own.
    engine::FileUtils::getInstance().setSearchPaths({"hd_textures"});
    // Our engine reads no encrypted texture archives; a configured key is only kept for a build
    // whose sheets would need it (see getTextureArchiveKey).
    (void)getTextureArchiveKey();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : spriteSheets()) {
        // A sheet already in the cache counts as loaded, so a repeated call neither reads it again
        // nor reports it.
        if (frames->isSpriteFramesWithFileLoaded(sheet)) continue;
        // The load stands first in the condition, so it runs even when the caller passes no list.
        if (!frames->addSpriteFramesWithFile(sheet) && failed != nullptr) failed->push_back(sheet);
    }
}

void GameApp::loadFonts(std::vector<std::string>* failed) {
    auto& files = engine::FileUtils::getInstance();
    for (const std::string& font : fonts()) {
        bool loaded = false;
        // The ending picks the loader, and the test is case-sensitive:
        // "fonts/font_02-export2x.fnt" goes to the bitmap font, "fonts/11S0BLT.TTF" to openFont.
        if (font.ends_with(".fnt")) {
            loaded = engine::BitmapFont::getOrLoad(font) != nullptr;
        } else {
            // Opened once here; labels find it in the font cache.
            loaded = engine::openFont(files.fullPathForFilename(font), 24) != nullptr;
        }
        if (!loaded && failed != nullptr) failed->push_back(font);
    }
}

bool GameApp::applicationDidFinishLaunching() {
    configureDisplay();
    // Emptied first, so the list describes this start-up alone.
    m_failedResources.clear();
    loadSpriteSheets(&m_failedResources);
    loadFonts(&m_failedResources);
    preloadAllSoundEffects(&m_failedResources);
    // The game runs on without them (a missing picture stays empty, a missing sound silent).
    for (const std::string& name : m_failedResources)
        std::cerr << "missing or damaged resource: " << name << "\n";
    // A constant seed: with the same C library, std::rand gives the same sequence on every start
    // until something seeds it again.
    std::srand(0);

    engine::Scene* first = Util::getSceneBySceneType(SceneType::kSceneLoading);
    if (first == nullptr) return false;
    engine::Director::getInstance().runWithScene(first);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    // Written here as well as in the destructor, because a mobile system may end a background
    // process without running destructors.
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
    engine::AudioEngine::pauseAll();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    engine::AudioEngine::resumeAll();
}

void GameApp::preloadAllSoundEffects(std::vector<std::string>* failed) {
    SoundManager* sound = SoundManager::getInstance();
    auto& files = engine::FileUtils::getInstance();
    // Without a sound device nothing decodes: then only the files' presence tells.
    const engine::AudioEngine::Backend* backend = engine::AudioEngine::getBackend();
    // With no backend set, `decodes` is true, so a failed preload then counts as a failure.
    const bool decodes = backend == nullptr || backend->canLoadSounds();
    for (const std::string& file : SoundManager::allSoundFiles()) {
        // A backend that decodes nothing (the headless one) answers yes, so a missing file is
        // checked here as well.
        bool loaded = !files.fullPathForFilename(file).empty();
        // The callback borrows `loaded`, a local of this pass, so it has to run before preload
        // returns. It can only turn the value false: a missing file stays failed even when `ok` is
        // true, and a file that is present stays loaded when `ok` is false but nothing decodes.
        sound->preload(file, [&loaded, decodes](bool ok) { loaded = loaded && (ok || !decodes); });
        if (!loaded && failed != nullptr) failed->push_back(file);
    }
}

// Splits the text at commas, spaces and tabs, where runs of separators count as one. For example,
// "0x1, 2 3,0x10" gives {1, 2, 3, 16}, while three or five words give nullopt.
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
        // `i` stands on a character that is no separator, so the word has at least one character
        // and word[0] below is valid.
        std::size_t end = i;
        while (end < text.size() && text[end] != ',' && text[end] != ' ' && text[end] != '\t')
            ++end;
        const std::string word = text.substr(i, end - i);
        // A fifth word is refused before it is stored, which keeps key[count] within the array.
        if (count == key.size()) return std::nullopt;
        // strtoull sets errno on overflow but never clears it, so an older error would otherwise
        // reject a good word.
        errno = 0;
        char* stop = nullptr;
        // Base 0 reads the prefix: "0x10" is 16, "10" is 10 and "010" is octal, so 8.
        const unsigned long long value = std::strtoull(word.c_str(), &stop, 0);
        // strtoull accepts a minus sign and wraps the value, so "-18446744073709551615" would pass
        // as 1 without the sign check. The largest word taken is 0xFFFFFFFF.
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
