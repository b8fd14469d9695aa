// The one-copy lock of a data directory, through the real program: whatever is done to the files in
// the directory while a copy runs, a second copy refuses; and a directory whose lock cannot be taken
// is refused too, rather than shared.
#include "ProcessRun.h"

#include "desktop/GameRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class DataDirLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    static std::vector<std::string> shortRun(const fs::path& dataDir) {
        return {"--headless",  "--frames",       "30", "--data-dir", dataDir.string(),
                "--resources", QBP_RESOURCE_ROOT};
    }

    fs::path m_root;
};

TEST_F(DataDirLockTest, ASecondCopyRefusesWhateverBecameOfTheLockFileOfTheFirst) {
    // What an older lock file in the directory went through; the lock is the directory's own.
    enum class LockFile { Untouched, ADirectory, DeletedWhileRunning };
    const struct {
        const char* what;
        LockFile lockFile;
    } cases[] = {
        {"another copy runs", LockFile::Untouched},
        {"the lock file is a directory", LockFile::ADirectory},
        {"the lock file was deleted while the first copy runs", LockFile::DeletedWhileRunning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = m_root / ("data-" + std::to_string(&c - cases));
        const fs::path lockFile = data / "quill-block-puzzle.lock";
        fs::create_directories(data);
        if (c.lockFile == LockFile::ADirectory) fs::create_directories(lockFile);
        const pid_t first =
            desktop_test::startProcess(QBP_PROGRAM,
                                       {"--headless", "--autoplay", "--seed", "5", "--seconds", "1000000",
                                        "--data-dir", data.string(), "--resources", QBP_RESOURCE_ROOT},
                                       (m_root / "first").string());
        ASSERT_GT(first, 0);
        // The first copy is under way once its bot's first drop is saved.
        for (int wait = 0; wait < 3000 && !fs::exists(data / "store.kv"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(data / "store.kv"));
        if (c.lockFile == LockFile::DeletedWhileRunning) fs::remove(lockFile);

        const desktop_test::ProcessOutcome second =
            desktop_test::runProcess(QBP_PROGRAM, shortRun(data), desktop_test::environmentWithout({}));
        EXPECT_EQ(second.code, desktop::kAlreadyRunningExitCode) << second.err;
        EXPECT_EQ(second.err, "quill-block-puzzle: " + desktop::alreadyRunningMessage(data.string()) + "\n");
        ASSERT_EQ(kill(first, SIGTERM), 0);
        EXPECT_EQ(desktop_test::waitForProcess(first), 0);
    }
}

TEST_F(DataDirLockTest, ADataDirectoryThatCannotBeLockedIsRefusedAndLeftAlone) {
    // A directory its user may write in but not read cannot be locked; a user other than root meets it
    // (root reads every directory), so the program runs as nobody, through setpriv.
    const fs::path setpriv = "/usr/bin/setpriv";
    if (!fs::exists(setpriv)) GTEST_SKIP() << "no setpriv to run the program as another user";
    const uid_t nobody = 65534;
    const fs::path data = m_root / "write-only";
    fs::create_directories(data);
    ASSERT_EQ(chown(data.c_str(), nobody, nobody), 0);
    fs::permissions(m_root, fs::perms::all);
    fs::permissions(data, fs::perms::owner_write | fs::perms::owner_exec);
    std::vector<std::string> args = {"--reuid=65534", "--regid=65534", "--clear-groups", QBP_PROGRAM};
    const std::vector<std::string> run = shortRun(data);
    args.insert(args.end(), run.begin(), run.end());
    const desktop_test::ProcessOutcome r =
        desktop_test::runProcess(setpriv, args, desktop_test::environmentWithout({"HOME", "XDG_DATA_HOME"}));
    if (r.code == 126 || r.code == 127 || r.err.find("resources") != std::string::npos)
        GTEST_SKIP() << "the program cannot run as nobody here: " << r.err;
    EXPECT_EQ(r.code, desktop::kAlreadyRunningExitCode) << r.err;
    EXPECT_EQ(r.err,
              "quill-block-puzzle: " + desktop::lockFailedMessage(data.string(), "Permission denied") + "\n");
    EXPECT_TRUE(fs::is_empty(data)) << "nothing was written there";
}

} // namespace
