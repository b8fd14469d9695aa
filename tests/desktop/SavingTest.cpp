// The program's saves as a player meets them: failures said on standard error and in the exit code,
// leftovers of killed writes cleaned away, SIGTERM and SIGINT ending a run with the game saved.
#include "ProcessRun.h"

#include "desktop/GameRunner.h"
#include "desktop/host/DesktopHostStore.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/SaveWriter.h"
#include "host/HostSettings.h"
#include "storage/StatisticData.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-saving-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        if (m_mounted) umount(m_mounted->c_str());
        if (m_mountedReadOnly) umount(m_mountedReadOnly->c_str());
        std::error_code ignored;
        fs::permissions(m_root / "read-only", fs::perms::owner_all, ignored);
        fs::remove_all(m_root, ignored);
    }

    static std::vector<std::string> gameArgs(const fs::path& dataDir, const std::string& seconds) {
        return {"--headless",  "--autoplay", "--seed",         "5",           "--seconds",      seconds,
                "--signed-in", "--data-dir", dataDir.string(), "--resources", QBP_RESOURCE_ROOT};
    }
    // Runs the program through the shell, with `limits` (ulimit commands) applied first.
    static desktop_test::ProcessOutcome runLimited(const std::string& limits,
                                                   const std::vector<std::string>& args) {
        std::vector<std::string> shellArgs = {"-c", limits + " exec \"$0\" \"$@\"", QBP_PROGRAM};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        return desktop_test::runProcess("/bin/sh", shellArgs, desktop_test::environmentWithout({}));
    }
    static std::vector<std::string> temporariesIn(const fs::path& dir) {
        std::vector<std::string> found;
        std::error_code error;
        for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            if (it->path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(it->path().filename().string());
        }
        return found;
    }

    fs::path m_root;
    std::optional<std::string> m_mounted;
    std::optional<std::string> m_mountedReadOnly;
};

// The decoded settings as the data directory holds them.
std::string savedSetting(const fs::path& dataDir, const std::string& key) {
    engine::KeyValueStore store((dataDir / engine::KeyValueStore::kDefaultFileName).string());
    EXPECT_EQ(store.getSetAsidePath(), "") << "a torn or damaged store";
    return storage::UserDefaultEnc::base64_decode(store.getStringForKey(key));
}

long savedNumber(const fs::path& dataDir, const std::string& key) {
    const std::string text = savedSetting(dataDir, key);
    return text.empty() ? 0 : std::stol(text);
}

TEST_F(SavingTest, ASaveThatFailsIsSaidOnceTheGameGoesOnAndTheExitCodeTellsIt) {
    struct Case {
        std::string what;
        fs::path dataDir;
        std::string limits;
        std::string reason;
    };
    std::vector<Case> cases;
    // The data directory's place is taken by a file.
    std::ofstream(m_root / "a-file") << "x";
    cases.push_back({"data path is a file", m_root / "a-file", "", "Not a directory"});
    // A file-size limit: the write fails with EFBIG instead of SIGXFSZ killing the program.
    fs::create_directories(m_root / "limited");
    cases.push_back({"file-size limit", m_root / "limited", "ulimit -f 4;", "File too large"});
    // A full disk: a small tmpfs where this test may mount one (it needs root).
    fs::create_directories(m_root / "full");
    if (mount("tmpfs", (m_root / "full").c_str(), "tmpfs", 0, "size=16k") == 0) {
        m_mounted = (m_root / "full").string();
        fs::create_directories(m_root / "full" / "data");
        // Filled to the last block, so that no save of the game fits.
        std::ofstream filler(m_root / "full" / "filler", std::ios::binary);
        for (int block = 0; block < 64 && filler; ++block)
            filler << std::string(1024, 'x') << std::flush;
        cases.push_back({"full disk", m_root / "full" / "data", "", "No space left on device"});
    } else {
        std::cout << "[ NOTE ] no tmpfs could be mounted: the full-disk case is left out\n";
    }

    // A read-only data directory: a read-only tmpfs where this test may mount one, else a directory
    // without write permission (which binds only a user who is not root).
    fs::create_directories(m_root / "read-only");
    if (mount("tmpfs", (m_root / "read-only").c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0) {
        m_mountedReadOnly = (m_root / "read-only").string();
        cases.push_back({"read-only file system", m_root / "read-only", "", "Read-only file system"});
    } else if (geteuid() != 0) {
        fs::permissions(m_root / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({"directory without write permission", m_root / "read-only", "", "Permission denied"});
    } else {
        std::cout << "[ NOTE ] root without mounting: the read-only case is left out\n";
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const desktop_test::ProcessOutcome run = runLimited(c.limits, gameArgs(c.dataDir, "90"));
        EXPECT_EQ(run.code, desktop::kSaveFailedExitCode) << run.err;
        // The bot played on to the end of the run.
        EXPECT_NE(run.out.find("Final score"), std::string::npos) << run.out;
        // One line for each file that could not be saved, naming it and the reason; never repeated.
        const std::regex line("quill-block-puzzle: cannot save (.+): (.+)");
        std::vector<std::string> files;
        std::istringstream lines(run.err);
        for (std::string text; std::getline(lines, text);) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(text, match, line)) << text;
            EXPECT_EQ(match[2].str(), c.reason) << text;
            EXPECT_EQ(std::count(files.begin(), files.end(), match[1].str()), 0) << "said twice: " << text;
            files.push_back(match[1].str());
        }
        EXPECT_FALSE(files.empty());
        EXPECT_TRUE(temporariesIn(c.dataDir).empty()) << temporariesIn(c.dataDir).front();
    }
}

TEST_F(SavingTest, StaleTemporariesOfEveryWriterGoAtStart) {
    const fs::path data = m_root / "data";
    fs::create_directories(data);
    for (const char* name :
         {"store.kv.tmp-Ab12Cd", "statistic.sav.tmp-000000", "desktop_host.json.tmp-xyzXYZ",
          "desktop_host.json.tmp", "data_pr.sav.tmp-qwerty"})
        std::ofstream(data / name) << "half a write";
    std::ofstream(data / "notes.tmp-kept") << "not a temporary of ours";
    const desktop_test::ProcessOutcome run = desktop_test::runProcess(
        QBP_PROGRAM,
        {"--headless", "--frames", "5", "--data-dir", data.string(), "--resources", QBP_RESOURCE_ROOT},
        desktop_test::environmentWithout({}));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(temporariesIn(data), std::vector<std::string>{"notes.tmp-kept"});
}

// Starts the program in the background; its output goes to files of the test's folder.
pid_t spawnProgram(const std::vector<std::string>& args, const fs::path& outFile) {
    return desktop_test::startProcess(QBP_PROGRAM, args, outFile.string());
}

TEST_F(SavingTest, SigtermSigintAndSighupSaveAndExitCleanly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path data = m_root / ("data-" + std::to_string(signal));
        const pid_t pid = spawnProgram(gameArgs(data, "1000000"), m_root / "out");
        ASSERT_GT(pid, 0);
        // Once the first game has ended, every one of the three files has been written.
        const fs::path stats = data / storage::StatisticData::kFileName;
        for (int wait = 0; wait < 3000 && !fs::exists(stats); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(stats));
        ASSERT_EQ(kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of exiting";
        EXPECT_EQ(WEXITSTATUS(status), 0);

        // What was saved on the way out agrees with itself: the best score is the leaderboard's best.
        const long best = savedNumber(data, "hs");
        EXPECT_GT(best, 0);
        DesktopHostStore host(data / DesktopHostStore::kFileName);
        const auto board = host.getLeaderboard(HostSettings::leaderboardIdentifier());
        ASSERT_FALSE(board.empty());
        EXPECT_EQ(board.front().score, best);
        EXPECT_FALSE(fs::exists(data / "saves.journal"));
        EXPECT_TRUE(temporariesIn(data).empty());
    }
}

TEST_F(SavingTest, SigtermSavesTheWindowedGameAsItStandsOnTheWayOut) {
    // SDL's dummy drivers stand in for a display and a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path data = m_root / "data";
    const pid_t pid = spawnProgram({"--autoplay", "--seconds", "1000000", "--seed", "3", "--data-dir",
                                    data.string(), "--resources", QBP_RESOURCE_ROOT},
                                   m_root / "out");
    ASSERT_GT(pid, 0);
    // The bot's first drop has been saved: the window's game is under way.
    const fs::path store = data / engine::KeyValueStore::kDefaultFileName;
    const auto scoreSaved = [&] {
        const auto bytes = engine::FileUtils::readWholeFile(store.string());
        const auto entries = bytes ? engine::KeyValueStore::decode(*bytes) : std::nullopt;
        return entries && entries->count("key_current_score") &&
               storage::UserDefaultEnc::base64_decode(entries->at("key_current_score")) > "0";
    };
    for (int wait = 0; wait < 3000 && !scoreSaved(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(scoreSaved());
    // A moment later, with moves made since that are not yet due to be saved, the run is asked to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of exiting";
    EXPECT_EQ(WEXITSTATUS(status), 0) << engine::FileUtils::readWholeFile((m_root / "out.err").string()).value_or("");
    // The score the program reports on the way out is the one the data directory holds.
    const std::string out = engine::FileUtils::readWholeFile((m_root / "out").string()).value_or("");
    ASSERT_EQ(out.rfind("Score: ", 0), 0u) << out;
    EXPECT_EQ(savedNumber(data, "key_current_score"), std::stol(out.substr(7)));
    EXPECT_FALSE(fs::exists(data / engine::SaveWriter::kJournalName));
    EXPECT_TRUE(temporariesIn(data).empty());
}

// The peak resident memory, in KB, of a short headless run over `data`.
long peakMemoryOfARunOver(const fs::path& data, const fs::path& outFile) {
    const pid_t pid = spawnProgram(
        {"--headless", "--frames", "30", "--data-dir", data.string(), "--resources", QBP_RESOURCE_ROOT}, outFile);
    EXPECT_GT(pid, 0);
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << engine::FileUtils::readWholeFile(outFile.string() + ".err").value_or("");
    return usage.ru_maxrss;
}

TEST_F(SavingTest, OversizedAndDeeplyNestedFilesCostNoMoreMemoryThanAFreshStart) {
    const long fresh = peakMemoryOfARunOver(m_root / "fresh", m_root / "out");
    // 100 MB of "[" as the host's state once cost 7.9 GB. Each file the game reads back from its data
    // directory is far larger here than any it writes (sparse: the test's disk stays free), and the
    // host's state is also nested deeper than any JSON the host writes.
    const struct {
        std::string name;
        std::uintmax_t size; // 0: the nested text below
    } files[] = {
        {DesktopHostStore::kFileName, 100u << 20},
        {DesktopHostStore::kFileName, 0},
        {engine::KeyValueStore::kDefaultFileName, 100u << 20},
        {storage::StatisticData::kFileName, 100u << 20},
        {engine::SaveWriter::kJournalName, 100u << 20},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name + (file.size ? " of " + std::to_string(file.size) + " bytes" : " nested"));
        const fs::path data = m_root / ("data-" + std::to_string(&file - files));
        fs::create_directories(data);
        if (file.size != 0) {
            std::ofstream(data / file.name).close();
            fs::resize_file(data / file.name, file.size);
        } else {
            std::ofstream(data / file.name, std::ios::binary) << std::string(DesktopHostStore::kReadLimit - 1, '[');
        }
        const long peak = peakMemoryOfARunOver(data, m_root / "out");
        // A file read whole would add its 100 MB (or a parse tree of a million levels) to the peak.
        EXPECT_LT(peak, fresh + 24 * 1024) << "peak " << peak << " KB, fresh start " << fresh << " KB";
    }
}

} // namespace
