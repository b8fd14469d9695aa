// A kill at any moment loses at most the last move. Players (tests/save_kill/KilledPlayer.cpp) are
// killed with SIGKILL again and again, each going on from what the one before left: a drawn number of
// events (moves and games over) into its run and a drawn fraction of a second after, both from a fixed
// seed. Counting the kill's moment from the player's own events, not from its start, lets the kills
// meet the same stretch of play on a quiet machine and on a busy one, where a player may not even be
// past its loading bar a second after it started. After every kill the data directory, repaired as the next launch repairs it, must
// hold whole files, the store with the contents of the last move the player logged or of the one
// before it, and a best score, statistics and leaderboard that agree. A game over counts with the
// move that ended the game: lost with it, the next launch finds the board without room and ends the
// game again.
#include "core/BlockShapes.h"
#include "core/CellTypes.h"
#include "core/TableMatrix.h"
#include "desktop/host/DesktopHostStore.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/SaveWriter.h"
#include "host/HostSettings.h"
#include "storage/StatisticData.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLanes = 4;         // players killed side by side, each with its own data directory
constexpr int kKillsPerLane = 50; // 200 kills in all
constexpr std::uint32_t kSeed = 20261224;
constexpr int kMostEventsBeforeKill = 8;      // a kill follows 0 to this many events of its player
constexpr double kLongestDelayAfterEvents = 0.25; // then 0 to this many seconds of the wall clock
// A player that logs fewer events than drawn in this long (stuck on a screen) is killed all the same;
// the totals at the end then tell that the kills missed the game.
constexpr double kLongestWaitForEvents = 60.0;

// What a killed player logged: moves, games over and the store's contents as they changed.
struct PlayerLog {
    struct Store {
        int moves = 0; // moves logged before these contents
        std::string contents;
    };
    int moves = 0;
    int gamesOver = 0;
    std::vector<Store> stores;
};

// Reads the log up to its first record that the kill cut short.
PlayerLog readLog(const fs::path& file) {
    const std::string bytes = engine::FileUtils::readWholeFile(file.string()).value_or("");
    PlayerLog log;
    std::string_view rest = bytes;
    const auto number = [](std::string_view text) {
        long value = -1;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (;;) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) break;
        const std::string_view line = rest.substr(0, end);
        if (line.rfind("event ", 0) == 0) {
            const std::size_t space = line.find(' ', 6);
            ++(line.substr(space + 1) == "over" ? log.gamesOver : log.moves);
            rest.remove_prefix(end + 1);
        } else if (line.rfind("store ", 0) == 0) {
            const long size = number(line.substr(line.find(' ', 6) + 1));
            if (size < 0 || rest.size() < end + 1 + static_cast<std::size_t>(size) + 1) break;
            log.stores.push_back({log.moves, std::string(rest.substr(end + 1, size))});
            rest.remove_prefix(end + 1 + size + 1);
        } else {
            ADD_FAILURE() << "not a record of the player: " << line;
            break;
        }
    }
    return log;
}

std::string decodedSetting(const engine::KeyValueStore::Entries& entries, const std::string& key) {
    const auto found = entries.find(key);
    return found == entries.end() ? std::string() : storage::UserDefaultEnc::base64_decode(found->second);
}

long decodedNumber(const engine::KeyValueStore::Entries& entries, const std::string& key) {
    const std::string text = decodedSetting(entries, key);
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Replaces the running game of a store with one that ends after a move or two (a single fills a gap
// of a board filled at every other position; the 2 × 2 square then fits nowhere), so that the kills
// meet many games over, each a save of all three files at once.
std::string withGameNearItsEnd(const std::string& contents, long score) {
    engine::KeyValueStore::Entries entries = *engine::KeyValueStore::decode(contents);
    auto board = core::createBoardMatrixForDefaultBoard();
    for (int row = core::kDefaultBoardFirstRow; row < core::kDefaultBoardFirstRow + 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            if ((row + col) % 2 == 0) board->set(row, col, 3);
        }
    }
    const auto single = core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor1, 0, 0);
    const auto square = core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor2, 0, 0);
    const auto set = [&](const std::string& key, const std::string& value) {
        entries[key] = storage::UserDefaultEnc::base64_encode(value);
    };
    set("key_board_game", core::TableMatrix::convertMatrixToString(board->getRows()));
    set("key_board_block_0", core::TableMatrix::convertMatrixToString(single->getRows()));
    set("key_board_block_1", core::TableMatrix::convertMatrixToString(square->getRows()));
    set("key_board_block_2", "");
    set("key_current_score", std::to_string(score));
    set("key_finish_classic_game", "0");
    return engine::KeyValueStore::encode(entries);
}

struct Lane {
    fs::path dir;
    fs::path log;
    std::mt19937 random;
    pid_t pid = -1;
    Clock::time_point startedAt;
    int killAfterEvents = 0;
    Clock::duration delayAfterEvents{};
    std::optional<Clock::time_point> eventsMetAt; // when the player had logged killAfterEvents events
    int kills = 0;
    std::optional<std::string> before; // the store's file when the player started
};

struct Totals {
    int kills = 0;
    int moves = 0;
    int gamesOver = 0;
    int foundLast = 0;     // kills after which the store held the contents of the last logged move
    int foundOneBack = 0;  // ... the contents of the move before it
    int foundUnlogged = 0; // ... contents written in the frame of the kill, before the log heard of them
};

pid_t startPlayer(const Lane& lane) {
    // A player killed before it opens its log must not leave the one before's records to be read as its own.
    std::error_code ignored;
    fs::remove(lane.log, ignored);
    const std::string dir = lane.dir.string();
    const std::string log = lane.log.string();
    const std::string err = (lane.dir.parent_path() / (lane.dir.filename().string() + ".err")).string();
    std::vector<std::string> argv = {QBP_KILLED_PLAYER, dir, QBP_RESOURCE_ROOT, log};
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, QBP_KILLED_PLAYER, &actions, nullptr, pointers.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// What the next launch finds after `lane`'s player was killed; the lane's next player starts from it.
void checkAfterKill(Lane& lane, Totals& totals) {
    SCOPED_TRACE(lane.dir.filename().string() + ", kill " + std::to_string(lane.kills));
    const PlayerLog log = readLog(lane.log);
    totals.moves += log.moves;
    totals.gamesOver += log.gamesOver;

    // The launch's repair first: a journal of several files finished or dropped, temporaries gone.
    engine::SaveWriter().recover(lane.dir.string());
    for (const auto& entry : fs::directory_iterator(lane.dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".tmp-") == std::string::npos && name != engine::SaveWriter::kJournalName)
            << "left after the repair: " << name;
    }

    const std::string storePath = (lane.dir / engine::KeyValueStore::kDefaultFileName).string();
    // Read as the launch reads it: without the file, the generation before it.
    std::optional<std::string> store = engine::FileUtils::readWholeFile(storePath);
    if (!store) store = engine::FileUtils::readWholeFile(storePath + engine::KeyValueStore::kPreviousSuffix);
    const std::optional<engine::KeyValueStore::Entries> entries =
        store ? engine::KeyValueStore::decode(*store) : std::nullopt;
    ASSERT_TRUE(!store || entries) << "a torn store";

    // The moves since the contents it holds: the newest logged contents equal to them, else those
    // from before the start; contents that were never logged were written in the kill's last frame.
    std::optional<int> heldAfter;
    for (auto it = log.stores.rbegin(); it != log.stores.rend() && !heldAfter; ++it) {
        if (store && it->contents == *store) heldAfter = it->moves;
    }
    if (!heldAfter && store == lane.before) heldAfter = 0;
    if (!heldAfter) {
        ++totals.foundUnlogged;
    } else {
        EXPECT_LE(log.moves - *heldAfter, 1) << "moves lost: " << log.moves - *heldAfter;
        ++(log.moves == *heldAfter ? totals.foundLast : totals.foundOneBack);
    }

    // The best score, the leaderboard and the statistics tell of the same games.
    const long best = entries ? decodedNumber(*entries, "hs") : 0;
    DesktopHostStore host(lane.dir / DesktopHostStore::kFileName);
    const auto board = host.getLeaderboard(HostSettings::leaderboardIdentifier());
    EXPECT_EQ(best, board.empty() ? 0 : board.front().score);
    storage::StatisticData statistics(lane.dir.string() + "/", std::time(nullptr));
    EXPECT_EQ(statistics.getSetAsidePath(), "") << "a torn statistics file";
    if (board.size() < DesktopHostStore::kLeaderboardSize) { // every game is on the board yet
        const auto& scores = statistics.getScores();
        long boardTotal = 0;
        for (const auto& entry : board)
            boardTotal += entry.score;
        EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), std::int64_t{0}), boardTotal);
    }

    // Every third start or so goes on with a game near its end instead of the running one.
    if (entries && lane.random() % 3 == 0) {
        const long score = static_cast<long>(lane.random() % 3000);
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(storePath, withGameNearItsEnd(*store, score)));
    }
    lane.before = engine::FileUtils::readWholeFile(storePath);
}

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saves reach the page cache before a kill could lose them; a memory file system keeps the
        // disk's fsync latency, which a kill does not need, out of the pace of the test.
        const fs::path base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "qbp-kill-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    fs::path m_root;
};

TEST_F(SaveKillTest, AKillAtAnyMomentLosesAtMostTheLastMove) {
    std::vector<Lane> lanes(kLanes);
    for (int i = 0; i < kLanes; ++i) {
        lanes[i].dir = m_root / ("lane-" + std::to_string(i));
        lanes[i].log = m_root / ("lane-" + std::to_string(i) + ".log");
        lanes[i].random.seed(kSeed + static_cast<std::uint32_t>(i));
        fs::create_directories(lanes[i].dir);
    }
    const auto start = [&](Lane& lane) {
        lane.killAfterEvents = std::uniform_int_distribution<int>(0, kMostEventsBeforeKill)(lane.random);
        lane.delayAfterEvents = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
            std::uniform_real_distribution<double>(0.0, kLongestDelayAfterEvents)(lane.random)));
        lane.eventsMetAt.reset();
        lane.startedAt = Clock::now();
        lane.pid = startPlayer(lane);
        ASSERT_GT(lane.pid, 0);
    };
    // The lane whose player is due now, or null.
    const auto due = [&]() -> Lane* {
        for (Lane& lane : lanes) {
            if (lane.pid <= 0) continue;
            const Clock::time_point now = Clock::now();
            if (!lane.eventsMetAt) {
                const PlayerLog log = readLog(lane.log);
                if (log.moves + log.gamesOver >= lane.killAfterEvents ||
                    now - lane.startedAt > std::chrono::duration<double>(kLongestWaitForEvents))
                    lane.eventsMetAt = now;
            }
            if (lane.eventsMetAt && now >= *lane.eventsMetAt + lane.delayAfterEvents) return &lane;
        }
        return nullptr;
    };
    // Players still running when the test stops early go with it.
    struct KillLeftovers {
        std::vector<Lane>& lanes;
        ~KillLeftovers() {
            for (Lane& lane : lanes) {
                if (lane.pid <= 0) continue;
                kill(lane.pid, SIGKILL);
                waitpid(lane.pid, nullptr, 0);
            }
        }
    } leftovers{lanes};
    for (Lane& lane : lanes)
        start(lane);

    Totals totals;
    for (;;) {
        if (std::none_of(lanes.begin(), lanes.end(), [](const Lane& lane) { return lane.pid > 0; })) break;
        Lane* next = due();
        if (next == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        ASSERT_EQ(kill(next->pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(next->pid, &status, 0), next->pid);
        // A player that ended before its kill failed to start or play.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the player ended by itself: "
            << engine::FileUtils::readWholeFile((m_root / (next->dir.filename().string() + ".err")).string())
                   .value_or("");
        next->pid = -1;
        ++next->kills;
        ++totals.kills;
        checkAfterKill(*next, totals);
        if (HasFatalFailure()) return;
        if (next->kills < kKillsPerLane) start(*next);
    }

    EXPECT_EQ(totals.kills, kLanes * kKillsPerLane);
    // The kills met the game under way: moves made and games ended (not a player stuck on a screen).
    EXPECT_GT(totals.moves, 0);
    EXPECT_GT(totals.gamesOver, 0);
    std::cout << "[ NOTE ] " << totals.kills << " kills, " << totals.moves << " moves and "
              << totals.gamesOver << " games over logged; the store held the last move's contents "
              << totals.foundLast << " times, the one before's " << totals.foundOneBack
              << " times, contents of the kill's last frame " << totals.foundUnlogged << " times\n";
}

} // namespace
