// The player of the kill test of the game's saves (tests/desktop/SaveKillTest.cpp): plays the desktop
// game headless from a data directory, at a steady pace against the wall clock, and writes down as it
// goes what a later launch may find there: each move and game over when it happens, and the settings
// store's contents whenever they change. It never ends by itself; the test ends it with SIGKILL.
//
// Usage: qbp_killed_player DATA_DIR RESOURCES LOG_FILE [EVENT_GAP]
//
// The log is one record per write(), so a kill leaves whole records and at most one cut short:
//   event N move|over\n            (N events so far in this launch: moves made and games over)
//   store N SIZE\n<SIZE bytes>\n   (the store's file contents, N events after the launch began)
//
// The bot plays at its own pace, about a move a second of game time, as quickly as a quick player;
// EVENT_GAP (default 0) adds that many seconds of game time after each move and game over. The game
// runs kSpeed times faster than the wall clock: fast enough for many moves in a short test, slow
// enough for the save writer, whose fsync waits on the wall clock, to keep up as it does in a real game.
#include "app/GameEvents.h"
#include "desktop/CommandLine.h"
#include "desktop/GameRunner.h"
#include "desktop/GameSession.h"
#include "desktop/RunLoop.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/SaveWriter.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr double kSpeed = 8.0; // seconds of game time per second of the wall clock

class EventLog final : public GameEventListener {
public:
    EventLog(int fd, const engine::HeadlessDriver& driver, double gap)
        : m_fd(fd), m_driver(driver), m_gap(gap), m_lastEventAt(-gap) {}

    void onMoveMade(long) override { event("move"); }
    void onGameOver(long) override { event("over"); }

    // Writes the store's contents down when they differ from the last written.
    void noteStore() {
        std::string contents = engine::KeyValueStore::encode(engine::KeyValueStore::getInstance().entries());
        if (contents == m_lastStore) return;
        write("store " + std::to_string(m_events) + " " + std::to_string(contents.size()) + "\n" + contents +
              "\n");
        m_lastStore = std::move(contents);
    }
    bool botMayPlay() const { return m_driver.getTime() - m_lastEventAt >= m_gap; }

private:
    void event(const char* kind) {
        ++m_events;
        m_lastEventAt = m_driver.getTime();
        write("event " + std::to_string(m_events) + " " + kind + "\n");
    }
    void write(const std::string& record) const {
        if (::write(m_fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) std::_Exit(4);
    }

    int m_fd;
    const engine::HeadlessDriver& m_driver;
    double m_gap;
    double m_lastEventAt; // a launch plays at once
    int m_events = 0;
    std::string m_lastStore;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s DATA_DIR RESOURCES LOG_FILE [EVENT_GAP]\n", argv[0]);
        return 2;
    }
    const int fd = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    if (fd < 0) return 2;

    engine::HeadlessDriver::Config driverConfig;
    driverConfig.framePixels = {static_cast<float>(desktop::kHeadlessWidth),
                                static_cast<float>(desktop::kHeadlessHeight)};
    engine::HeadlessDriver driver(driverConfig);
    EventLog log(fd, driver, argc == 5 ? std::atof(argv[4]) : 0.0);
    desktop::SessionConfig config;
    config.dataDir = argv[1];
    config.resourceRoot = argv[2];
    config.seed = 11u;
    config.signedIn = true;
    desktop::GameSession session(config);
    // The program's own run loop, so the bot gets through every screen it can (the loading bar, the
    // tutorial); it never ends the run by itself.
    desktop::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = 1e12;
    desktop::RunLoop loop(options, 0.0); // before the launch, so that it hears of the first game
    if (!session.launch()) return 1;
    loop.start(driver.getFrames(), nullptr);

    const auto start = std::chrono::steady_clock::now();
    const double startTime = driver.getTime();
    for (;;) {
        // While the bot waits, its turn takes no time: it thinks no further, so it starts no move.
        loop.betweenFrames(driver.getFrames(), driver.getTime(),
                           log.botMayPlay() ? driver.getTimeStep() : 0.0);
        log.noteStore();
        driver.step();
        log.noteStore();
        // A real game's moves are far apart next to a write; at this speed on a busy machine the writer
        // could fall behind the game, so the player lets it finish what it was handed first.
        engine::SaveWriter::getInstance().waitUntilWritten();
        std::this_thread::sleep_until(start +
                                      std::chrono::duration<double>((driver.getTime() - startTime) / kSpeed));
    }
}
