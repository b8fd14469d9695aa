// The windowed program where no display can be reached: it must say so and stop instead of running
// on SDL's invisible offscreen driver.
#include "ProcessRun.h"
#include "desktop/GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(NoDisplay, TheWindowedProgramSaysSoInOneLineAndExitsWithOne) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "qbp-no-display").string();
    struct Case {
        const char* what;
        std::vector<std::string> extra; // added to an environment without any display
    };
    const Case cases[] = {
        {"SDL falls back to its offscreen driver", {}},
        {"the X11 driver is asked for and fails", {"SDL_VIDEODRIVER=x11"}},
        {"an unknown driver is asked for", {"SDL_VIDEODRIVER=no-such-driver"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> environment =
            desktop_test::environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        environment.insert(environment.end(), c.extra.begin(), c.extra.end());
        // "--frames" keeps a program that wrongly runs on the invisible driver from running forever.
        const desktop_test::ProcessOutcome r =
            desktop_test::runProcess(QBP_PROGRAM, {"--data-dir", dataDir, "--frames", "30"}, environment);
        EXPECT_EQ(r.code, 1) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(std::string(desktop::kNoDisplayMessage) + "\n"), std::string::npos)
            << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.what;
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace
