// The game's start-up as the headless desktop program makes it, to its first drawn frame: the
// session (stores, desktop host, GameApp's launch), one fixed step, and that frame (the loading
// screen) drawn by the software renderer at 640 × 1136 pixels. With --board it goes on to the first
// frame of the game board: fixed steps through the loading bar and the fade without drawing (a
// headless run draws nothing; the window's waits are designed ones), then the frame of the first
// step whose running scene is the board, drawn. bench/startup.sh runs it beside bench/startup_floor.
// Usage: startup_game RESOURCE_ROOT DATA_DIR [--board]
#include "desktop/FrameCapture.h"
#include "desktop/GameSession.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "gameplay/SceneGameplay.h"

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_game RESOURCE_ROOT DATA_DIR [--board]\n");
        return 2;
    }
    const bool toBoard = argc > 3 && std::strcmp(argv[3], "--board") == 0;
    constexpr int kWidth = 640;
    constexpr int kHeight = 1136;
    // Long past the loading bar and its fade: a run that never reaches the board has failed.
    constexpr int kMaxSteps = 600;
    engine::HeadlessDriver::Config driverConfig;
    driverConfig.framePixels = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    engine::HeadlessDriver driver(driverConfig);
    desktop::SessionConfig config;
    config.resourceRoot = argv[1];
    config.dataDir = argv[2];
    config.seed = 7u;
    auto session = std::make_unique<desktop::GameSession>(config);
    if (!session->launch()) return 1;
    driver.step();
    desktop::FrameCapture capture(kWidth, kHeight);
    capture.draw();
    const auto showsBoard = [&driver] {
        return dynamic_cast<SceneGameplay*>(driver.director().getRunningScene()) != nullptr;
    };
    // A build whose first screen is the board is there already.
    if (!toBoard || showsBoard()) return 0;
    for (int step = 0; step < kMaxSteps; ++step) {
        driver.step();
        if (showsBoard()) {
            capture.draw();
            return 0;
        }
    }
    std::fprintf(stderr, "startup_game: the board did not show within %d steps\n", kMaxSteps);
    return 1;
}
