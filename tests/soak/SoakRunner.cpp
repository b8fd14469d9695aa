// The soak of scripts/soak.sh: the bot plays GAMES whole games headless through the touch path, as
// the desktop program's run loop lets it (every screen the bot can get through), with the variations a
// long life of the game brings: the game goes to the background and back once a game, the program is
// closed and launched again every few games over the same data directory (a saved game resumed), each
// launch answers the rewarded videos differently (watched, closed early, never loaded) and the bot
// answers the continue offer differently (accepts, declines, by turns), and the bot makes every visit
// it knows (a pause each game through the HUD; between games the menu, the statistics, the quit
// confirmation, the settings, the block styles and the tutorial). Built with the sanitizers, every report ends the run;
// LeakSanitizer looks for leaks at its end.
//
// Usage: qbp_soak GAMES DATA_DIR RESOURCES [GAMES_PER_LAUNCH]
//
// GAMES_PER_LAUNCH (default 7) games are played before each relaunch; a number above GAMES keeps
// one launch for the whole run (bench/headless_long_run.sh measures memory that way).
//
// Prints the resident memory every 100 games, a summary at the end and how many times the bot went
// through each screen; exits 1 when the bot is stuck (no move and no game over for kStuckSeconds of
// game time), gave up a visit (a screen it expected never came) or a launch fails, 3 when a save
// failed.
#include "app/GameEvents.h"
#include "desktop/BotTally.h"
#include "desktop/BotVisits.h"
#include "desktop/CommandLine.h"
#include "desktop/GameRunner.h"
#include "desktop/GameSession.h"
#include "desktop/RunLoop.h"
#include "engine/base/SaveWriter.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kGamesPerLaunch = 7;       // then the program closes and starts again, unless told
constexpr double kStuckSeconds = 600.0;  // game time without a move or a game over
constexpr double kBackgroundAfter = 5.0; // game time into each game at which it goes to the background
constexpr double kBackgroundFor = 3.0;   // and how long it stays there
constexpr int kReportEvery = 100;        // games between two memory lines

constexpr RewardVideoMode kVideoModes[] = {RewardVideoMode::Completed, RewardVideoMode::NotCompleted,
                                           RewardVideoMode::NotLoaded};
// Changed every third launch, so that each answer meets each video mode.
constexpr desktop::ContinueChoice kContinueChoices[] = {
    desktop::ContinueChoice::Accept, desktop::ContinueChoice::Decline, desktop::ContinueChoice::Alternate};

// The resident memory of this process in MB, from /proc/self/status; 0 where there is none.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

class Progress final : public GameEventListener {
public:
    void onGameStarted(long) override {
        m_gameStartedAt = m_now;
        m_lastActivity = m_now;
        m_backgroundDone = false;
    }
    void onMoveMade(long) override {
        ++m_moves;
        m_lastActivity = m_now;
    }
    void onGameOver(long) override {
        ++m_games;
        m_lastActivity = m_now;
    }
    void setNow(double now) { m_now = now; }
    // True once per game, kBackgroundAfter seconds into it.
    bool backgroundDue() {
        if (m_backgroundDone || m_now - m_gameStartedAt < kBackgroundAfter) return false;
        m_backgroundDone = true;
        return true;
    }
    bool stuck() const { return m_now - m_lastActivity > kStuckSeconds; }
    void launched(double now) {
        m_now = now;
        m_lastActivity = now;
        m_gameStartedAt = now;
    }

    int games() const { return m_games; }
    long moves() const { return m_moves; }

private:
    double m_now = 0.0;
    double m_lastActivity = 0.0;
    double m_gameStartedAt = 0.0;
    bool m_backgroundDone = false;
    int m_games = 0;
    long m_moves = 0;
};

} // namespace

int main(int argc, char** argv) {
    if ((argc != 4 && argc != 5) || std::atoi(argv[1]) <= 0 || (argc == 5 && std::atoi(argv[4]) <= 0)) {
        std::fprintf(stderr, "usage: %s GAMES DATA_DIR RESOURCES [GAMES_PER_LAUNCH]\n", argv[0]);
        return 2;
    }
    const int games = std::atoi(argv[1]);
    const int gamesPerLaunch = argc == 5 ? std::atoi(argv[4]) : kGamesPerLaunch;
    const auto wallStart = std::chrono::steady_clock::now();
    const auto wallSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    engine::SaveWriter::getInstance().setFailureReporter(
        [](const std::string& path, const std::string& reason) {
            std::fprintf(stderr, "qbp_soak: cannot save %s: %s\n", path.c_str(), reason.c_str());
        });

    Progress progress;
    desktop::BotTally tally;     // of every launch
    double firstMegabytes = 0.0; // once the first launch is done
    double peakMegabytes = 0.0;
    int nextReport = kReportEvery;
    int launches = 0;
    bool saveFailed = false;
    while (progress.games() < games) {
        desktop::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seconds = 1e12; // the run loop would end a bot's run after its first game
        options.dataDir = argv[2];
        options.resources = argv[3];
        options.seed = static_cast<std::uint32_t>(1000 + launches);
        options.signedIn = true;
        options.rewardVideo = kVideoModes[launches % std::size(kVideoModes)];
        options.continueChoice =
            kContinueChoices[launches / std::size(kVideoModes) % std::size(kContinueChoices)];
        options.visits = *desktop::parseBotVisits("all");
        ++launches;

        engine::HeadlessDriver::Config driverConfig;
        driverConfig.framePixels = {static_cast<float>(desktop::kHeadlessWidth),
                                    static_cast<float>(desktop::kHeadlessHeight)};
        engine::HeadlessDriver driver(driverConfig);
        desktop::SessionConfig config;
        config.dataDir = options.dataDir;
        config.resourceRoot = options.resources;
        config.seed = options.seed;
        config.rewardVideo = options.rewardVideo;
        config.signedIn = options.signedIn;
        auto session = std::make_unique<desktop::GameSession>(config);
        desktop::RunLoop loop(options, 0.0); // before the launch, so that it hears of the first game
        if (!session->launch()) {
            std::fprintf(stderr, "qbp_soak: launch %d: the game could not start\n", launches);
            return 1;
        }
        loop.start(driver.getFrames(), nullptr);
        if (launches == 1) firstMegabytes = peakMegabytes = residentMegabytes();
        progress.launched(driver.getTime());
        const int launchEnds = std::min(games, progress.games() + std::min(gamesPerLaunch, games));
        while (progress.games() < launchEnds) {
            progress.setNow(driver.getTime());
            if (progress.stuck()) {
                std::fprintf(stderr, "qbp_soak: game %d: no move for %.0f s of game time\n",
                             progress.games() + 1, kStuckSeconds);
                return 1;
            }
            if (loop.bot()->getTally().count(desktop::tally::kVisitGivenUp) > 0) {
                std::fprintf(stderr,
                             "qbp_soak: game %d: the bot gave up a visit: a screen it expected never came\n",
                             progress.games() + 1);
                return 1;
            }
            if (progress.backgroundDue()) {
                session->enterBackground();
                driver.advanceSeconds(kBackgroundFor);
                session->enterForeground();
            }
            loop.betweenFrames(driver.getFrames(), driver.getTime(), driver.getTimeStep());
            driver.step();
            if (progress.games() >= nextReport) {
                const double megabytes = residentMegabytes();
                std::printf("games %d: %.1f s, %ld moves, RSS %.1f MB\n", progress.games(), wallSeconds(),
                            progress.moves(), megabytes);
                std::fflush(stdout);
                nextReport += kReportEvery;
            }
            if (driver.getFrames() % 600 == 0) peakMegabytes = std::max(peakMegabytes, residentMegabytes());
        }
        tally.merge(loop.bot()->getTally());
        session.reset(); // writes the settings out
        saveFailed = !engine::SaveWriter::getInstance().flush() || saveFailed;
    }
    const double seconds = wallSeconds();
    const double lastMegabytes = residentMegabytes();
    std::printf(
        "%d games, %ld moves, %d launches in %.1f s: %.2f games/s; RSS %.1f MB after the first launch, "
        "%.1f MB at the end, %.1f MB at most\n",
        progress.games(), progress.moves(), launches, seconds, progress.games() / seconds, firstMegabytes,
        lastMegabytes, std::max(peakMegabytes, lastMegabytes));
    std::printf("the bot went through:\n");
    for (const auto& [what, times] : tally.counts())
        std::printf("  %-34s %d\n", what.c_str(), times);
    engine::SaveWriter::destroyInstance();
    return saveFailed ? desktop::kSaveFailedExitCode : 0;
}
