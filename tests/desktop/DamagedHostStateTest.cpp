// The desktop host's file (the local leaderboards and the sign-in) through the real program: damaged
// in the ways a disk or a user damages it, it is set aside, said once, and its last good generation
// comes back; the data files of the host that are not regular files never hold the game up.
#include "ProcessRun.h"

#include "desktop/host/AnalyticsLog.h"
#include "desktop/host/DesktopHostStore.h"
#include "engine/base/FileUtils.h"
#include "host/HostSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DamagedHostStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-host-state-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    static desktop_test::ProcessOutcome runGame(const fs::path& data, const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--resources",
                                         QBP_RESOURCE_ROOT};
        args.insert(args.end(), more.begin(), more.end());
        return desktop_test::runProcess(QBP_PROGRAM, args, desktop_test::environmentWithout({}));
    }
    static std::vector<LeaderboardEntry> boardIn(const fs::path& file) {
        const auto text = engine::FileUtils::readWholeFile(file.string());
        const DesktopHostState::Decoded decoded = DesktopHostState::decode(text.value_or(""));
        EXPECT_TRUE(decoded.intact) << file;
        const auto found = decoded.state.leaderboards.find(HostSettings::leaderboardIdentifier());
        return found == decoded.state.leaderboards.end() ? std::vector<LeaderboardEntry>{} : found->second;
    }

    fs::path m_root;
};

TEST_F(DamagedHostStateTest, ADamagedFileIsSetAsideSaidOnceAndItsLastGoodGenerationComesBack) {
    // A signed-in bot plays games over one data directory: each game over is a generation of the file.
    const fs::path played = m_root / "played";
    const desktop_test::ProcessOutcome play = runGame(
        played, {"--autoplay", "--seed", "5", "--seconds", "400", "--signed-in", "--continue=decline"});
    ASSERT_EQ(play.code, 0) << play.err;
    const fs::path file = played / DesktopHostStore::kFileName;
    const std::vector<LeaderboardEntry> newest = boardIn(file);
    const std::vector<LeaderboardEntry> lastGood =
        boardIn(fs::path(file) += DesktopHostStore::kLastGoodSuffix);
    ASSERT_GE(newest.size(), 2u) << "several games ended";
    ASSERT_FALSE(lastGood.empty());
    const std::string text = engine::FileUtils::readWholeFile(file.string()).value();

    enum class Kind { Bytes, Fifo, Link, Directory };
    struct Case {
        const char* what;
        Kind kind;
        std::string bytes; // Bytes: the damaged contents; Link: the target
    };
    std::string flipped = text;
    flipped[flipped.find('"')] ^= 0x01; // a quote becomes '#'
    const Case cases[] = {
        {"cut short", Kind::Bytes, text.substr(0, text.size() / 2)},
        {"one flipped bit", Kind::Bytes, flipped},
        {"emptied", Kind::Bytes, ""},
        {"a pipe in its place", Kind::Fifo, {}},
        {"a link to /dev/zero", Kind::Link, "/dev/zero"},
        {"a dangling link", Kind::Link, "/nonexistent/desktop_host.json"},
        {"a directory in its place", Kind::Directory, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = m_root / ("data-" + std::to_string(&c - cases));
        fs::copy(played, data, fs::copy_options::recursive);
        const fs::path damaged = data / DesktopHostStore::kFileName;
        fs::remove(damaged);
        switch (c.kind) {
        case Kind::Bytes:
            std::ofstream(damaged, std::ios::binary) << c.bytes;
            break;
        case Kind::Fifo:
            ASSERT_EQ(mkfifo(damaged.c_str(), 0644), 0);
            break;
        case Kind::Link:
            fs::create_symlink(c.bytes, damaged);
            break;
        case Kind::Directory:
            fs::create_directories(damaged / "inside");
            break;
        }
        const desktop_test::ProcessOutcome first = runGame(data, {"--frames", "30"});
        EXPECT_EQ(first.code, 0) << first.err;
        EXPECT_EQ(first.err,
                  "quill-block-puzzle: The leaderboard and sign-in file could not be read; it was set "
                  "aside as desktop_host.json.damaged and its last good copy was restored.\n");
        // The damaged entry is kept as it was, and the last good generation stands in the file's place.
        const fs::path aside = fs::path(damaged) += DesktopHostStore::kDamagedSuffix;
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        if (c.kind == Kind::Bytes) {
            EXPECT_EQ(engine::FileUtils::readWholeFile(aside.string()), c.bytes);
        }
        EXPECT_EQ(boardIn(damaged), lastGood);
        // Said once: the next launch finds the file whole.
        const desktop_test::ProcessOutcome second = runGame(data, {"--frames", "30"});
        EXPECT_EQ(second.code, 0) << second.err;
        EXPECT_EQ(second.err, "");
    }
}

TEST_F(DamagedHostStateTest, AnAnalyticsLogThatIsNoRegularFileIsRefusedOnceAndHoldsNothingUp) {
    const struct {
        const char* what;
        bool fifo; // else a link to /dev/null
    } cases[] = {{"a pipe nobody reads", true}, {"a link to /dev/null", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = m_root / ("data-" + std::to_string(&c - cases));
        fs::create_directories(data);
        const fs::path log = data / AnalyticsLog::kFileName;
        if (c.fifo)
            ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
        else
            fs::create_symlink("/dev/null", log);
        const fs::path out = m_root / "out";
        const pid_t pid = desktop_test::startProcess(QBP_PROGRAM,
                                                     // The bot's first pause logs the pause button's event.
                                                     {"--headless", "--autoplay", "--visit=pause", "--seed",
                                                      "5", "--frames", "1200", "--data-dir", data.string(),
                                                      "--resources", QBP_RESOURCE_ROOT},
                                                     out.string());
        ASSERT_GT(pid, 0);
        // A run held up by its log would never end: after five minutes it is stopped, and the test fails.
        int status = 0;
        pid_t waited = 0;
        for (int wait = 0; wait < 30000 && (waited = waitpid(pid, &status, WNOHANG)) == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waited == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the run is held up by its analytics log";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(engine::FileUtils::readWholeFile(out.string() + ".err").value_or("?"),
                  "quill-block-puzzle: " + (data / AnalyticsLog::kFileName).string() +
                      " is not a regular file; the game's analytics events are not logged.\n");
        EXPECT_TRUE(c.fifo ? fs::is_fifo(log) : fs::is_symlink(log)) << "left as it was";
    }
}

} // namespace
