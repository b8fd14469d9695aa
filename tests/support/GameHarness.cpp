/*
 * Runs the whole game without a window by building a driver, putting a game session on top of it
 * and moving both forward frame by frame. Every start goes through startEngine(), which first
 * tears down whatever was running, so between two runs only the options and the data directory
 * carry over. The waiting and bot methods all come down to one polled condition with a time limit.
 * Settings can be read back from the cache or from the store, and pictures are drawn offscreen
 * from the scene the director is running.
 */
#include "tests/support/GameHarness.h"

#include "app/GameApp.h"
#include "app/Util.h"
#include "core/TableMatrix.h"
#include "desktop/AutoPlayer.h"
#include "desktop/FrameCapture.h"
#include "desktop/LoadingScreenHandler.h"
#include "desktop/TutorialPlayHandler.h"
#include "engine/base/Director.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/TransitionScene.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "gameplay/SceneTutorial.h"
#include "storage/GameSettings.h"
#include "storage/UserDefaultEnc.h"

#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

namespace qbp_test {
namespace {

// create_directory() returns true only when it made the directory itself, so a name that already
// exists is skipped and two test processes cannot end up sharing one. The error_code overload
// keeps a failed attempt from throwing; a lasting failure, such as a read-only folder, surfaces as
// the runtime_error after 100 tries.
std::filesystem::path makeTemporaryDirectory() {
    std::random_device device;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("qbp-harness-" + std::to_string(device()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) return candidate;
    }
    throw std::runtime_error("cannot create a temporary data directory");
}

// A fresh bot gets through the loading bar and the tutorial before it plays the board.
void addLaunchHandlers(desktop::AutoPlayer& bot) {
    bot.addScreenHandler(std::make_unique<desktop::LoadingScreenHandler>());
    bot.addScreenHandler(std::make_unique<desktop::TutorialPlayHandler>());
}

} // namespace

// Only the directory is made here. Until startEngine(), startScreen() or boot() has run, the
// driver and session pointers are null, and the accessors that dereference them must not be used.
GameHarness::GameHarness(HarnessOptions options)
    : m_options(std::move(options)), m_dataDir(makeTemporaryDirectory()) {}

// The game has to shut down first because the session writes the settings as it goes, into the
// directory removed next. The error_code keeps a failed removal from throwing out of the
// destructor.
GameHarness::~GameHarness() {
    shutdown();
    std::error_code error;
    std::filesystem::remove_all(m_dataDir, error);
}

// The options are copied into the session at each start, so a change made through options() takes
// effect at the next boot. The event log is cleared after the old game is gone, which also drops
// anything reported during its teardown.
void GameHarness::startEngine() {
    shutdown();
    engine::HeadlessDriver::Config config;
    config.framePixels = m_options.screenPixels;
    m_driver = std::make_unique<engine::HeadlessDriver>(config);
    m_events.clear();

    desktop::SessionConfig session;
    session.dataDir = m_dataDir.string();
    session.resourceRoot = m_options.resourceRoot;
    session.seed = m_options.seed;
    session.rewardVideo = m_options.rewardVideo;
    session.rewardVideoSeconds = m_options.rewardVideoSeconds;
    session.signedIn = m_options.signedIn;
    session.configureHost = m_options.configureHost;
    session.setClipboard = m_options.setClipboard;
    m_session = std::make_unique<desktop::GameSession>(std::move(session));
}

void GameHarness::startScreen() {
    startEngine();
    GameApp::configureDisplay();
    GameApp::loadSpriteSheets();
}

bool GameHarness::boot() {
    startEngine();
    // This sits between engine start and launch: the stores cover the data directory only after
    // startEngine(), and the mark must be there before the game runs. A step other than 0, left by
    // an earlier run over the same directory, is kept.
    if (m_options.returningPlayer && storage::readTutorialStep() == 0)
        storage::storeTutorialStep(storage::kTutorialFinishedStep);
    if (!m_driver->launch(m_session->app())) return false;
    // For a new player this returns true straight after launch, with the loading bar still on
    // screen.
    return !m_options.returningPlayer || waitOutLoading();
}

// The factory is asked first, so an unknown type leaves the running scene alone. Comparing
// pointers after the frame also catches a scene that did not stay the running one.
bool GameHarness::openScreen(SceneType type) {
    engine::Scene* scene = Util::getSceneBySceneType(type);
    if (scene == nullptr) return false;
    engine::Director::getInstance().replaceScene(scene);
    step();
    return runningScene() == scene;
}

bool GameHarness::waitOutLoading(double maxSeconds) {
    return advanceUntil(
        [this] {
            engine::Scene* scene = runningScene();
            // A transition is itself the running scene while it lasts, so scene<T>() would not yet
            // find the new screen. Waiting it out lets a test look for the screen right after
            // boot().
            return scene != nullptr && !desktop::LoadingScreenHandler::isLoading(*scene) &&
                   dynamic_cast<engine::TransitionScene*>(scene) == nullptr;
        },
        maxSeconds);
}

// The session goes while the driver it was built on still exists. Calling this with nothing
// running does nothing, which startEngine() and the destructor rely on.
void GameHarness::shutdown() {
    m_session.reset(); // the application object writes the settings out
    m_driver.reset();  // the engine drops every scene
}

bool GameHarness::reboot() {
    shutdown();
    return boot();
}

// True does not prove that `moves` moves were made: with 20 asked for and the bot stuck after 12,
// the result is still true. The count belongs to this call's bot and starts afresh each time.
bool GameHarness::botPlays(int moves, double maxSeconds) {
    desktop::AutoPlayer bot;
    addLaunchHandlers(bot);
    return runBot(bot, [&] { return bot.getMovesMade() >= moves || bot.isOutOfMoves(); }, maxSeconds);
}

bool GameHarness::botPlaysTutorial(double maxSeconds) {
    return botPlaysUntil(
        [this] {
            // With another scene running the cast gives null, so the condition stays false and the
            // call ends at the time limit.
            const auto* tutorial = scene<SceneTutorial>();
            return tutorial != nullptr && tutorial->getCurrentTutorialStep() == kTutorialStepFinished;
        },
        maxSeconds);
}

bool GameHarness::botPlaysUntil(const std::function<bool()>& done, double maxSeconds) {
    desktop::AutoPlayer bot;
    addLaunchHandlers(bot);
    return runBot(bot, done, maxSeconds);
}

bool GameHarness::runBot(desktop::AutoPlayer& bot, const std::function<bool()>& until, double maxSeconds) {
    return advanceUntil(
        [&] {
            // The bot takes its turn inside the polled condition, before `until` is asked, so
            // `until` already sees what the bot did in this frame.
            bot.update(static_cast<float>(m_driver->getTimeStep()));
            return until();
        },
        maxSeconds);
}

void GameHarness::storeSavedGame(const core::TableMatrix& board,
                                 const std::array<const core::TableMatrix*, 3>& blocks, long score) {
    if (!isRunning()) startEngine();
    auto* settings = storage::UserDefaultEnc::getInstance();
    settings->setStringForKey("key_board_game", core::TableMatrix::convertMatrixToString(board.getRows()));
    for (std::size_t slot = 0; slot < blocks.size(); ++slot) {
        // A null slot is written as an empty string rather than skipped, so a block from an
        // earlier save cannot survive there. With blocks {a, null, b}, key_board_block_1 becomes
        // empty.
        settings->setStringForKey("key_board_block_" + std::to_string(slot),
                                  blocks[slot] != nullptr
                                      ? core::TableMatrix::convertMatrixToString(blocks[slot]->getRows())
                                      : std::string());
    }
    settings->setStringForKey("key_current_score", std::to_string(score));
    settings->setBoolForKey("key_finish_classic_game", false);
    settings->storingAllStringMap();
}

// The cached value wins because it may be newer than the stored one. It is returned as it is,
// while the stored text still has to be decoded.
std::string GameHarness::setting(const std::string& key) const {
    const auto& cache = storage::UserDefaultEnc::getInstance()->cachedValues();
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    return persistedSetting(key);
}

std::string GameHarness::persistedSetting(const std::string& key) const {
    return storage::UserDefaultEnc::base64_decode(engine::KeyValueStore::getInstance().getStringForKey(key));
}

std::vector<std::string> GameHarness::analyticsLines() const {
    std::vector<std::string> lines;
    // The log's path comes from the session's host, so the events must be read before shutdown();
    // afterwards the list is empty. A log that cannot be opened gives an empty list too.
    if (!m_session) return lines;
    std::ifstream file(m_session->host().analyticsLogPath());
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool GameHarness::saveFrame(const std::string& path) {
    if (!m_driver) return false;
    desktop::FrameCapture capture(static_cast<int>(std::lround(m_options.screenPixels.width)),
                                  static_cast<int>(std::lround(m_options.screenPixels.height)));
    return capture.isValid() && capture.save(path);
}

RgbPicture GameHarness::designFrame(double pixelsPerUnit) {
    if (!m_driver) return {};
    auto& director = engine::Director::getInstance();
    // The window's viewport and output shrink alike, so the frame keeps its place and shape.
    const double factor = pixelsPerUnit / director.getScaleY();
    auto scaled = [factor](double pixels) { return static_cast<int>(std::lround(pixels * factor)); };
    engine::OffscreenRenderer renderer(scaled(m_options.screenPixels.width),
                                       scaled(m_options.screenPixels.height));
    // An empty picture is how this method reports failure; matchesReference() turns it into a
    // failed assertion.
    if (!renderer.isValid()) return {};
    const engine::Rect& viewport = director.getViewportInPixels();
    renderer.setViewport(director.getWinSize(), scaled(viewport.origin.x), scaled(viewport.origin.y),
                         scaled(viewport.size.width), scaled(viewport.size.height));
    // Opaque black fills whatever part of the output the viewport does not cover.
    renderer.beginFrame(engine::Color4B{0, 0, 0, 255});
    director.drawScene(renderer);
    renderer.endFrame();
    return RgbPicture::fromSurface(*renderer.getSurface());
}

} // namespace qbp_test
