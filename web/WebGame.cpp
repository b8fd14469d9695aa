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

// The page's word that the game has ended, or that another tab has it now (web/library_game_ended.js).
extern "C" void qbp_web_show_game_ended(int handedOver);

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

engine::WebPlatform::Config platformConfig(std::function<void(engine::WebPlatform::EndReason)> ended) {
    engine::WebPlatform::Config config;
    config.title = GameApp::kWindowTitle;
    config.ended = std::move(ended);
    return config;
}

} // namespace

WebGame::WebGame()
    : m_platform(platformConfig([this](engine::WebPlatform::EndReason reason) { onEnded(reason); })) {}

WebGame::~WebGame() {
    m_app.reset(); // writes the settings out
    engine::SaveWriter::getInstance().flush();
    engine::SaveWriter::getInstance().setFailureReporter(nullptr);
    m_storageNotices.reset();
    m_pageNotices.reset();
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
    // A failed save is said in the console and, once until a save goes through again, over the
    // game; the next save tries it again.
    engine::SaveWriter::getInstance().setFailureReporter(
        [](const std::string& path, const std::string& reason) {
            std::cerr << "quill-block-puzzle: cannot save " << path << ": " << reason << "\n";
            storage::StorageNotices::getInstance().saveFailed(path, reason);
        });
    // A damaged file the stores set aside is said in the console at once and over the game once the
    // loading bar has given way.
    m_storageNotices = std::make_unique<desktop::StorageNoticeHook>([](const storage::StorageNotice& notice) {
        if (notice.kind == storage::StorageNotice::Kind::DamagedFile)
            std::cerr << "quill-block-puzzle: " << notice.text << "\n";
    });
    m_pageNotices = std::make_unique<PageNotices>();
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

void WebGame::onEnded(engine::WebPlatform::EndReason reason) {
    // As the desktop program exits: the application goes (writing the settings out) and every
    // save reaches the data directory, which the page then stores in the browser.
    m_app.reset();
    engine::SaveWriter::getInstance().flush();
    // The music would go on playing over the page's word.
    engine::AudioEngine::stopAll();
    engine::AudioEngine::setBackend(nullptr);
    qbp_web_show_game_ended(reason == engine::WebPlatform::EndReason::HandedOver ? 1 : 0);
}
