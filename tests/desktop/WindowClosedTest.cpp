// A window destroyed from outside (xdotool windowclose), on a real X server (Xvfb): the program saves
// and exits as a quit does, whether the game sits idle or the bot plays, and lets its data directory go.
#include "ProcessRun.h"

#include "desktop/DataDirLock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kXvfb = "/usr/bin/Xvfb";
const char* const kXdotool = "/usr/bin/xdotool";

class WindowClosedTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kXvfb) || !fs::exists(kXdotool)) GTEST_SKIP() << "needs Xvfb and xdotool";
        std::string pattern = (fs::temp_directory_path() / "qbp-window-closed-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        startServer();
    }
    void TearDown() override {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // An X server on a display of its own choosing (-displayfd), which the program's windows then use.
    void startServer() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> argv = {kXvfb, "-displayfd",   fd,          "-screen",
                                         "0",   "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> pointers;
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&m_server, kXvfb, &actions, nullptr, pointers.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string display;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", (":" + display).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL's own pixels, shown through the X server's shared memory: no GL driver's leaks to tell
        // apart from ours under LeakSanitizer.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // With a real display SDL asks D-Bus for the session's services; libdbus keeps a buffer of a
        // failed connection to the end, which LeakSanitizer (in the sanitizer build) would take for ours.
        const fs::path suppressions = m_root / "lsan.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        setenv("LSAN_OPTIONS", ("print_suppressions=0:suppressions=" + suppressions.string()).c_str(), 1);
    }

    // The program's window, once it is there; empty after two minutes without one.
    static std::string windowOf(pid_t pid) {
        for (int wait = 0; wait < 1200; ++wait) {
            const desktop_test::ProcessOutcome found =
                desktop_test::runProcess(kXdotool, {"search", "--onlyvisible", "--pid", std::to_string(pid)},
                                         desktop_test::environmentWithout({}));
            if (found.code == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    fs::path m_root;
    pid_t m_server = -1;
};

long savedScore(const fs::path& data) {
    const auto bytes =
        engine::FileUtils::readWholeFile((data / engine::KeyValueStore::kDefaultFileName).string());
    const auto entries = bytes ? engine::KeyValueStore::decode(*bytes) : std::nullopt;
    if (!entries || entries->count("key_current_score") == 0) return -1;
    const std::string text = storage::UserDefaultEnc::base64_decode(entries->at("key_current_score"));
    return text.empty() ? 0 : std::stol(text);
}

TEST_F(WindowClosedTest, TheProgramSavesAndExitsWhenItsWindowIsDestroyed) {
    const struct {
        const char* what;
        bool bot;
    } cases[] = {{"the game idle on the board", false}, {"while the bot plays", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = m_root / ("data-" + std::to_string(&c - cases));
        std::vector<std::string> args = {"--seed",      "3",           "--data-dir",
                                         data.string(), "--resources", QBP_RESOURCE_ROOT};
        if (c.bot) args.insert(args.end(), {"--autoplay", "--seconds", "1000000"});
        const fs::path out = m_root / "out";
        const pid_t pid = desktop_test::startProcess(QBP_PROGRAM, args, out.string());
        ASSERT_GT(pid, 0);
        const std::string window = windowOf(pid);
        ASSERT_FALSE(window.empty()) << "no window";
        if (c.bot) {
            // The bot's first drop is saved: the game is under way.
            for (int wait = 0; wait < 12000 && savedScore(data) <= 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(savedScore(data), 0);
        } else {
            // Past the loading bar, the board waits for the player and draws nothing.
            std::this_thread::sleep_for(std::chrono::seconds(5));
        }
        EXPECT_EQ(
            desktop_test::runProcess(kXdotool, {"windowclose", window}, desktop_test::environmentWithout({}))
                .code,
            0);

        // A program that runs on without its window is stopped after a minute, and the test fails.
        int status = 0;
        pid_t waited = 0;
        for (int wait = 0; wait < 6000 && (waited = waitpid(pid, &status, WNOHANG)) == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waited == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the program runs on without its window";
            continue;
        }
        const std::string err = engine::FileUtils::readWholeFile(out.string() + ".err").value_or("?");
        ASSERT_TRUE(WIFEXITED(status)) << err;
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
        EXPECT_EQ(err, "");
        EXPECT_EQ(desktop::DataDirLock(data).getState(), desktop::DataDirLock::State::Held);
        // The game as it stood is what the data directory holds.
        if (c.bot) {
            const std::string said = engine::FileUtils::readWholeFile(out.string()).value_or("");
            ASSERT_EQ(said.rfind("Score: ", 0), 0u) << said;
            EXPECT_EQ(savedScore(data), std::stol(said.substr(7)));
        }
    }
}

} // namespace
