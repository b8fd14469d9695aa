#include "desktop/GameRunner.h"

#include "app/GameApp.h"
#include "desktop/DataDirLock.h"
#include "desktop/DesktopWindow.h"
#include "desktop/FrameCapture.h"
#include "desktop/FrameHashLog.h"
#include "desktop/FrameTimeLog.h"
#include "desktop/GameSession.h"
#include "desktop/RunLoop.h"
#include "desktop/StopSignals.h"
#include "desktop/WindowLossWatch.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SaveWriter.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "storage/StorageNotices.h"
#include "storage/UserDefaultEnc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

namespace desktop {
namespace {

SessionConfig sessionConfig(const Options& options, std::ostream& err) {
    SessionConfig config;
    // Holds the stream by reference, so `err` has to outlive the session.
    config.onDamagedFile = [&err](const std::string& text) {
        err << "quill-block-puzzle: " << text << "\n" << std::flush;
    };
    config.dataDir = options.dataDir;
    config.resourceRoot = options.resources;
    config.seed = options.seed;
    config.rewardVideo = options.rewardVideo;
    config.signedIn = options.signedIn;
    return config;
}

// The windowed session while it runs. Xlib ends the process with exit(1) on a fatal error of the
// window system (the display's server gone); the exit handler below still writes the settings, and so
// the running game, out on the way. A window destroyed under the program ends the loop instead
// (WindowLossWatch).
GameSession* s_windowedSession = nullptr;

void saveWindowedSessionAtExit() {
    // The pointer serves only as a flag here. runWindowed clears it before it destroys the
    // session, so after an ordinary run this handler writes nothing.
    if (s_windowedSession != nullptr) storage::UserDefaultEnc::getInstance()->storingAllStringMap();
}

// Says each failed save on `err` while the run lasts, and gives the run's exit code at its end.
class SaveReport final {
public:
    explicit SaveReport(std::ostream& err) {
        engine::SaveWriter::getInstance().setFailureReporter(
            [&err](const std::string& path, const std::string& reason) {
                err << "quill-block-puzzle: cannot save " << path << ": " << reason << "\n" << std::flush;
                // The window says it too, once until a save goes through again.
                storage::StorageNotices::getInstance().saveFailed(path, reason);
            });
    }
    // The reporter sits in a singleton and refers to the caller's stream, so it must not stay
    // behind when the run ends.
    ~SaveReport() { engine::SaveWriter::getInstance().setFailureReporter(nullptr); }
    SaveReport(const SaveReport&) = delete;
    SaveReport& operator=(const SaveReport&) = delete;

    // After the session is gone (everything written): 0, or kSaveFailedExitCode.
    static int exitCode() {
        engine::SaveWriter& saves = engine::SaveWriter::getInstance();
        // Flushed before asking, so that the answer covers the last writes of the run too.
        saves.flush();
        return saves.lastSaveFailed() ? kSaveFailedExitCode : 0;
    }
};

} // namespace

void printNotice(std::ostream& out, const std::string& title, const std::string& text) {
    out << "Notice: " << title << ":";
    std::size_t from = 0;
    bool first = true;
    // Joins the lines of the text into one and drops empty ones: "a\n\nb" under the title T prints
    // "Notice: T: a, b".
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        // The last line has no newline; its end becomes the size, and `from` then passes it and
        // ends the loop.
        if (end == std::string::npos) end = text.size();
        if (end > from) {
            out << (first ? " " : ", ") << text.substr(from, end - from);
            first = false;
        }
        from = end + 1;
    }
    out << "\n" << std::flush;
}

bool runFinished(const Options& options, std::uint64_t frames, double time, std::optional<double> gameOverAt,
                 double linger) {
    // A frame limit decides alone, then a time limit, and the bot's game over counts only without
    // either.
    if (options.frames) return frames >= static_cast<std::uint64_t>(*options.frames);
    // Time summed from steps of 1/60 s can land a hair below the limit; the tolerance saves an
    // extra frame.
    if (options.seconds) return time >= *options.seconds - 1e-9;
    if (!options.autoplay) return false;
    // With a game over at 100 s and a linger of 3 s the run ends at 103 s, or sooner if the
    // overall limit comes first.
    return time >= kAutoplayLimitSeconds || (gameOverAt && time >= *gameOverAt + linger - 1e-9);
}

int runGame(const Options& options, std::ostream& out, std::ostream& err) {
    // One program per data directory, taken before anything there is read or recovered: a second
    // copy would write its own state over the first one's saves. It stops and says so.
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(options.dataDir);
    const std::string dataDir = std::filesystem::path(files.getWritablePath()).lexically_normal().string();
    // A lock that cannot be taken refuses as a held one does: another copy could be running there.
    // Only where no directory exists nor can be made does the run go on: nothing there can be shared,
    // and every save says why it fails.
    const DataDirLock lock(dataDir);
    const DataDirLock::State state = lock.getState();
    if (state == DataDirLock::State::HeldByOther || state == DataDirLock::State::Unavailable) {
        const bool held = state == DataDirLock::State::HeldByOther;
        err << "quill-block-puzzle: "
            << (held ? alreadyRunningMessage(dataDir) : lockFailedMessage(dataDir, lock.getError())) << "\n";
        if (!options.headless) {
            const std::string text = held ? alreadyRunningMessage(dataDir, "\n\n")
                                          : lockFailedMessage(dataDir, lock.getError(), "\n\n");
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, held ? kAlreadyRunningTitle : kLockFailedTitle,
                                     text.c_str(), nullptr);
        }
        return kAlreadyRunningExitCode;
    }
    return options.headless ? runHeadless(options, out, err) : runWindowed(options, out, err);
}

namespace {

std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

} // namespace

std::string alreadyRunningMessage(const std::string& dataDir, const std::string& between) {
    return "The game is already running with the data directory " + withoutTrailingSlash(dataDir) + "." +
           between +
           "This copy closes without touching its saves; to run another copy, give it another data "
           "directory with --data-dir DIR.";
}

std::string lockFailedMessage(const std::string& dataDir, const std::string& reason,
                              const std::string& between) {
    return "The data directory " + withoutTrailingSlash(dataDir) + " cannot be locked (" + reason +
           "), so another copy of the game could be using it." + between +
           "This copy closes without touching its saves; give it a data directory it can lock with "
           "--data-dir DIR.";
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
    SessionConfig config = sessionConfig(options, err);
    // Without a window the notices are printed too, each once, as they come.
    config.onNotice = [&out](const std::string& title, const std::string& text) {
        printNotice(out, title, text);
    };
    auto session = std::make_unique<GameSession>(std::move(config));
    if (session->getResourceRoot().empty()) {
        err << "quill-block-puzzle: the game's resources were not found; give --resources DIR\n";
        return 1;
    }
    RunLoop loop(options, 0.0);
    const SaveReport saveReport(err);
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

    std::unique_ptr<FrameHashLog> hashes;
    if (!options.frameHashes.empty()) {
        hashes = std::make_unique<FrameHashLog>(options.frameHashes, kHeadlessWidth, kHeadlessHeight);
        if (!hashes->isOpen()) {
            err << "quill-block-puzzle: cannot write the frame hashes to " << options.frameHashes << "\n";
            return 1;
        }
    }
    // The frame-time log draws every frame, as a window would, and times each step with its drawing.
    const std::unique_ptr<engine::FrameLog> frameLog = openFrameLog(err);
    std::unique_ptr<FrameCapture> frameLogCapture;
    if (frameLog) frameLogCapture = std::make_unique<FrameCapture>(kHeadlessWidth, kHeadlessHeight);

    loop.start(driver.getFrames(), capture.get());
    for (;;) {
        // The frame as a screenshot of it shows it: before the bot's next touches.
        if (hashes && !hashes->record(driver.getFrames())) {
            err << "quill-block-puzzle: cannot write the frame hashes to " << options.frameHashes << "\n";
            return 1;
        }
        const RunLoop::Next next =
            loop.betweenFrames(driver.getFrames(), driver.getTime(), driver.getTimeStep());
        // The game ends the program itself (the main menu's quit) as the frame limits do.
        if (next == RunLoop::Next::Finished || engine::Director::getInstance().isEnded()) break;
        if (next == RunLoop::Next::CaptureFailed) {
            err << "quill-block-puzzle: cannot write frames to " << options.screenshotDir << "\n";
            return 1;
        }
        if (!frameLog) {
            driver.step();
            continue;
        }
        frameLog->beginFrame();
        const auto start = std::chrono::steady_clock::now();
        driver.step();
        frameLogCapture->draw();
        frameLog->addWork(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frameLog->noteDrawn(frameLogCapture->renderer());
    }
    if (frameLog) frameLog->endFrame();
    if (capture) {
        loop.saveLastFrame(driver.getFrames());
        out << loop.getFramesSaved() << " frames saved in " << options.screenshotDir << "\n";
    }
    // The score of the game that ended, taken before the next one could start; else the running one.
    const std::optional<long> gameOverScore = loop.getGameOverScore();
    if (const auto score = gameOverScore ? gameOverScore : loop.getCurrentScore()) {
        if (loop.bot() != nullptr) out << "The bot made " << loop.bot()->getMovesMade() << " moves. ";
        out << "Final score: " << *score << (gameOverScore ? " (game over)" : "") << "\n";
    }
    session.reset();
    return SaveReport::exitCode();
}

int runWindowed(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.resources.empty() && !isResourceRoot(options.resources)) {
        err << "quill-block-puzzle: no game resources in " << options.resources << "\n";
        return 1;
    }
    // A window destroyed from outside ends the loop below as a quit does; the watch outlives the window.
    WindowLossWatch windowLoss;
    // The player's choice of render driver wins over SDL_RENDER_DRIVER and the automatic one.
    if (!options.renderer.empty())
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, options.renderer.c_str(), SDL_HINT_OVERRIDE);
    engine::SdlPlatform platform(DesktopWindow::config(GameApp::kWindowTitle));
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

    SessionConfig config = sessionConfig(options, err);
    config.setClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    auto session = std::make_unique<GameSession>(std::move(config));
    if (session->getResourceRoot().empty()) {
        err << "quill-block-puzzle: the game's resources were not found; give --resources DIR\n";
        engine::AudioEngine::setBackend(nullptr);
        return 1;
    }
    RunLoop loop(options, kWindowLingerSeconds);
    const SaveReport saveReport(err);
    const std::unique_ptr<engine::FrameLog> frameLog = openFrameLog(err);
    if (!platform.launch(
            DesktopWindow::rememberingFullscreen(engine::SdlPlatform::callbacksFor(session->app())))) {
        err << "quill-block-puzzle: the game could not start\n";
        session.reset();
        engine::AudioEngine::setBackend(nullptr);
        return 1;
    }
    if (!DesktopWindow::dress(platform, session->getResourceRoot()))
        err << "quill-block-puzzle: the window's icon or backdrop is missing: " << platform.getError()
            << "\n";

    windowLoss.watch(platform.getWindow());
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
    auto& director = engine::Director::getInstance();
    std::uint64_t framesSeen = platform.getFramesStepped();
    double timeSeen = director.getTotalTime();
    const double startTime = timeSeen;
    loop.start(framesSeen, capture.get());
    // The bot acts between frames, where the engine cannot see it: frames come at the frame interval
    // while it plays, and the loop sleeps between them as it does for any animation.
    platform.setFramesWanted(loop.bot() != nullptr);
    while (!stopRequested() && !windowLoss.isWindowLost() && platform.runOnce(kWindowWaitSeconds)) {
        const std::uint64_t frames = platform.getFramesStepped();
        if (frames == framesSeen) continue;
        const double now = director.getTotalTime();
        const RunLoop::Next next = loop.betweenFrames(frames, now - startTime, now - timeSeen);
        if (next == RunLoop::Next::Finished) break;
        if (next == RunLoop::Next::CaptureFailed) {
            err << "quill-block-puzzle: cannot write frames to " << options.screenshotDir
                << "; no more frames are saved\n";
            loop.stopCapturing();
        }
        framesSeen = frames;
        timeSeen = now;
    }
    // A bot game without limits reports the score of its one game; otherwise the game on the board.
    const bool oneBotGame = loop.bot() != nullptr && !options.frames && !options.seconds;
    const std::optional<long> gameOverScore = loop.getGameOverScore();
    if (const auto score = oneBotGame && gameOverScore ? gameOverScore : loop.getCurrentScore())
        out << "Score: " << *score << "\n";
    s_windowedSession = nullptr;
    session.reset(); // writes the settings out
    director.reset();
    engine::AudioEngine::setBackend(nullptr);
    return SaveReport::exitCode();
}

} // namespace desktop
