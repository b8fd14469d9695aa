#include "desktop/GameRunner.h"

#include "app/GameApp.h"
#include "desktop/AutoPlayer.h"
#include "desktop/FrameCapture.h"
#include "desktop/GameSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Director.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "storage/UserDefaultEnc.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

namespace desktop {
namespace {

SessionConfig sessionConfig(const Options& options) {
    SessionConfig config;
    config.dataDir = options.dataDir;
    config.resourceRoot = options.resources;
    config.seed = options.seed;
    config.rewardVideo = options.rewardVideo;
    config.signedIn = options.signedIn;
    return config;
}

std::string frameFileName(const std::string& dir, std::uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    return (std::filesystem::path(dir) / name).string();
}

// The final score of the game on screen, if a gameplay scene is running.
std::optional<long> currentScore() {
    auto* scene = dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene());
    if (scene == nullptr || scene->getHud() == nullptr) return std::nullopt;
    return scene->getHud()->getCurrentScore();
}

// The windowed session while it runs. Xlib ends the process with exit(1) when the window is
// destroyed under the program (xdotool windowclose, a window manager gone wrong); the exit handler
// below still writes the settings, and so the running game, out on the way.
GameSession* s_windowedSession = nullptr;

void saveWindowedSessionAtExit() {
    if (s_windowedSession != nullptr) storage::UserDefaultEnc::getInstance()->storingAllStringMap();
}

} // namespace

bool runFinished(const Options& options, std::uint64_t frames, double time, std::optional<double> gameOverAt,
                 double linger) {
    if (options.frames) return frames >= static_cast<std::uint64_t>(*options.frames);
    if (options.seconds) return time >= *options.seconds - 1e-9;
    if (!options.autoplay) return false;
    return time >= kAutoplayLimitSeconds || (gameOverAt && time >= *gameOverAt + linger - 1e-9);
}

int runGame(const Options& options, std::ostream& out, std::ostream& err) {
    return options.headless ? runHeadless(options, out, err) : runWindowed(options, out, err);
}

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.resources.empty() && !isResourceRoot(options.resources)) {
        err << "quill-block-puzzle: no game resources in " << options.resources << "\n";
        return 1;
    }
    std::error_code error;
    if (!options.screenshotDir.empty()) {
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error) {
            err << "quill-block-puzzle: cannot create " << options.screenshotDir << ": " << error.message()
                << "\n";
            return 1;
        }
    }

    engine::HeadlessDriver::Config driverConfig;
    driverConfig.framePixels = {static_cast<float>(kHeadlessWidth), static_cast<float>(kHeadlessHeight)};
    engine::HeadlessDriver driver(driverConfig);
    auto session = std::make_unique<GameSession>(sessionConfig(options));
    if (session->getResourceRoot().empty()) {
        err << "quill-block-puzzle: the game's resources were not found; give --resources DIR\n";
        return 1;
    }
    if (!session->launch()) {
        err << "quill-block-puzzle: the game could not start\n";
        return 1;
    }

    std::unique_ptr<FrameCapture> capture;
    if (!options.screenshotDir.empty()) {
        capture = std::make_unique<FrameCapture>(kHeadlessWidth, kHeadlessHeight);
        if (!capture->isValid()) {
            err << "quill-block-puzzle: no offscreen renderer for the screenshots\n";
            return 1;
        }
    }

    std::optional<AutoPlayer> bot;
    if (options.autoplay) bot.emplace();
    bool gameOver = false;
    // The final score is taken when the game ends, before the next one can start.
    std::optional<long> finalScore;

    const double step = driver.getTimeStep();
    std::optional<double> gameOverAt;
    int saved = 0;
    for (;;) {
        if (!gameOver) {
            auto* scene = dynamic_cast<SceneGameplay*>(driver.getRunningScene());
            if (scene != nullptr && scene->isGameOver()) {
                gameOver = true;
                finalScore = currentScore();
                // The last frame shows the greyed board.
                gameOverAt = driver.getTime();
            }
        }
        if (runFinished(options, driver.getFrames(), driver.getTime(), gameOverAt, 0.0)) break;
        if (bot) bot->update(static_cast<float>(step));
        driver.step();
        if (capture && driver.getFrames() % static_cast<std::uint64_t>(options.screenshotEvery) == 0) {
            if (!capture->save(frameFileName(options.screenshotDir, driver.getFrames()))) {
                err << "quill-block-puzzle: cannot write frames to " << options.screenshotDir << "\n";
                return 1;
            }
            ++saved;
        }
    }
    if (capture) {
        // The last frame too, whatever the interval.
        if (driver.getFrames() % static_cast<std::uint64_t>(options.screenshotEvery) != 0) {
            capture->save(frameFileName(options.screenshotDir, driver.getFrames()));
            ++saved;
        }
        out << saved << " frames saved in " << options.screenshotDir << "\n";
    }
    if (!finalScore) finalScore = currentScore();
    if (const auto score = finalScore) {
        if (options.autoplay) out << "The bot made " << bot->getMovesMade() << " moves. ";
        out << "Final score: " << *score << (gameOver ? " (game over)" : "") << "\n";
    }
    session.reset();
    return 0;
}

int runWindowed(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.resources.empty() && !isResourceRoot(options.resources)) {
        err << "quill-block-puzzle: no game resources in " << options.resources << "\n";
        return 1;
    }
    engine::SdlPlatform::Config windowConfig;
    windowConfig.title = GameApp::kWindowTitle;
    windowConfig.requireDisplay = true;
    engine::SdlPlatform platform(windowConfig);
    if (!platform.open()) {
        if (platform.isDisplayMissing())
            err << kNoDisplayMessage << "\n";
        else
            err << "quill-block-puzzle: cannot open the window: " << platform.getError() << "\n";
        return 1;
    }
    auto mixer = std::make_unique<engine::MixerAudioBackend>();
    if (!mixer->isOpen()) err << "quill-block-puzzle: no sound device; playing silently\n";
    engine::AudioEngine::setBackend(std::move(mixer));

    SessionConfig config = sessionConfig(options);
    config.setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    auto session = std::make_unique<GameSession>(std::move(config));
    if (session->getResourceRoot().empty()) {
        err << "quill-block-puzzle: the game's resources were not found; give --resources DIR\n";
        engine::AudioEngine::setBackend(nullptr);
        return 1;
    }
    if (!platform.launch(engine::SdlPlatform::callbacksFor(session->app()))) {
        err << "quill-block-puzzle: the game could not start\n";
        session.reset();
        engine::AudioEngine::setBackend(nullptr);
        return 1;
    }

    static const bool exitHandlerRegistered = std::atexit(&saveWindowedSessionAtExit) == 0;
    (void)exitHandlerRegistered;
    s_windowedSession = session.get();

    std::unique_ptr<FrameCapture> capture;
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        const engine::Size pixels = engine::Director::getInstance().getFrameSize();
        capture =
            std::make_unique<FrameCapture>(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        if (error || !capture->isValid()) {
            err << "quill-block-puzzle: cannot save frames in " << options.screenshotDir << "\n";
            capture.reset();
        }
    }
    std::optional<AutoPlayer> bot;
    if (options.autoplay) bot.emplace();

    auto& director = engine::Director::getInstance();
    std::uint64_t framesSeen = platform.getFramesStepped();
    double timeSeen = director.getTotalTime();
    const double startTime = timeSeen;
    std::optional<double> gameOverAt;
    // The score of the bot's one game, taken when it ends, before the next one can start.
    std::optional<long> finalScore;
    while (platform.runOnce(bot ? 0.0 : 0.25)) {
        const std::uint64_t frames = platform.getFramesStepped();
        if (frames == framesSeen) continue;
        const double now = director.getTotalTime();
        if (bot) bot->update(static_cast<float>(now - timeSeen));
        if (capture && frames / static_cast<std::uint64_t>(options.screenshotEvery) !=
                           framesSeen / static_cast<std::uint64_t>(options.screenshotEvery)) {
            capture->save(frameFileName(options.screenshotDir, frames));
        }
        framesSeen = frames;
        timeSeen = now;
        if (!gameOverAt) {
            auto* scene = dynamic_cast<SceneGameplay*>(director.getRunningScene());
            if (scene != nullptr && scene->isGameOver()) {
                gameOverAt = now - startTime;
                finalScore = currentScore();
            }
        }
        if (runFinished(options, frames, now - startTime, gameOverAt, kWindowLingerSeconds)) break;
    }
    if (!bot || options.frames || options.seconds || !finalScore) finalScore = currentScore();
    if (const auto score = finalScore) out << "Score: " << *score << "\n";
    s_windowedSession = nullptr;
    session.reset(); // writes the settings out
    director.reset();
    engine::AudioEngine::setBackend(nullptr);
    return 0;
}

} // namespace desktop
