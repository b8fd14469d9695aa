#include "web/WebGame.h"

#include "app/GameApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SaveWriter.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "host/HostCallBridge.h"
#include "storage/StorageNotices.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

// The page's notice over the game (web/host/library_web_host.js).
extern "C" void qbp_web_notice(const char* title, const char* text);
// The page's word that the game has ended (web/library_game_ended.js).
extern "C" void qbp_web_show_game_ended();

namespace {

// A page opened with ?seed=N plays a reproducible game (the browser test does); -1 for none.
std::int64_t seedFromPage() {
    // clang-format off
    const double seed = EM_ASM_DOUBLE({
        var text = new URLSearchParams(window.location.search).get('seed');
        if (text === null || !/^[0-9]{1,10}$/.test(text)) return -1;
        var value = Number(text);
        return value <= 4294967295 ? value : -1;
    });
    // clang-format on
    return static_cast<std::int64_t>(seed);
}

engine::WebPlatform::Config platformConfig(std::function<void()> ended) {
    engine::WebPlatform::Config config;
    config.title = GameApp::kWindowTitle;
    config.ended = std::move(ended);
    return config;
}

} // namespace

WebGame::WebGame() : m_platform(platformConfig([this] { onEnded(); })) {}

WebGame::~WebGame() {
    m_app.reset(); // writes the settings out
    engine::SaveWriter::getInstance().flush();
    engine::SaveWriter::getInstance().setFailureReporter(nullptr);
    storage::StorageNotices::getInstance().setListener({});
    HostCallBridge::setBackend(nullptr);
    engine::AudioEngine::setBackend(nullptr);
}

bool WebGame::start() {
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(kDataDir);
    files.setResourceRoot(kResourceRoot);
    files.setSearchPaths({});
    // Before any store reads its file: a batch of saves the page was closed in the middle of is
    // finished or undone.
    engine::SaveWriter::getInstance().recover(files.getWritablePath());
    // A failed save is said once, on the page and in the console; the next save tries it again.
    engine::SaveWriter::getInstance().setFailureReporter([](const std::string& path, const std::string& reason) {
        std::cerr << "quill-block-puzzle: cannot save " << path << ": " << reason << "\n";
        const std::string text = "The game could not be saved in this browser (" + reason +
                                 "). It tries again at the next move.";
        qbp_web_notice("Not saved", text.c_str());
    });
    // A damaged file the stores set aside is said on the page and in the console too.
    storage::StorageNotices::getInstance().setListener([](const storage::StorageNotice& notice) {
        if (notice.kind != storage::StorageNotice::Kind::DamagedFile) return;
        std::cerr << "quill-block-puzzle: " << notice.text << "\n";
        qbp_web_notice(notice.title.c_str(), notice.text.c_str());
    });
    if (const std::int64_t seed = seedFromPage(); seed >= 0)
        engine::Random::seed(static_cast<std::uint32_t>(seed));

    if (!m_platform.open()) {
        std::cerr << "quill-block-puzzle: cannot open the canvas: " << m_platform.getError() << "\n";
        return false;
    }
    auto mixer = std::make_unique<engine::MixerAudioBackend>();
    if (!mixer->isOpen()) std::cout << "quill-block-puzzle: no sound device; playing silently\n";
    engine::AudioEngine::setBackend(std::move(mixer));

    WebHost::Options hostOptions;
    hostOptions.dataDir = files.getWritablePath();
    hostOptions.clock = [] { return engine::Director::getInstance().getTotalTime(); };
    m_host = std::make_unique<WebHost>(std::move(hostOptions));
    HostCallBridge::setBackend(m_host.get());

    m_app = std::make_unique<GameApp>();
    if (!m_platform.launch(engine::SdlPlatform::callbacksFor(*m_app))) {
        std::cerr << "quill-block-puzzle: the game could not start\n";
        return false;
    }
    // Without it the borders stay black; the game plays on.
    const std::string backdrop = std::string(kResourceRoot) + "/" + kBackdropPicture;
    if (!m_platform.sdl().setBackdrop(backdrop))
        std::cout << "quill-block-puzzle: no background art for the borders: " << m_platform.getError()
                  << "\n";
    m_platform.run();
    return true;
}

void WebGame::onEnded() {
    // As the desktop program exits: the application goes (writing the settings out) and every
    // save reaches the data directory, which the page then stores in the browser.
    m_app.reset();
    engine::SaveWriter::getInstance().flush();
    // The music would go on playing over the page's word.
    engine::AudioEngine::stopAll();
    engine::AudioEngine::setBackend(nullptr);
    qbp_web_show_game_ended();
}
