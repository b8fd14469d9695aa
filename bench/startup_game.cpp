// The game's start-up as the headless desktop program makes it, to its first drawn frame: the
// session (stores, desktop host, GameApp's launch), one fixed step, and that frame (the loading
// screen) drawn by the software renderer at 640 × 1136 pixels. With --board it goes on to the first
// frame of the game board as a window shows it: frames of the loading bar and its fade in real
// time, each step as long as the time since the last (the window's 1/60 s pace, at most 0.1 s a
// step, as a window steps), each drawn, up to the first frame whose running scene is the board.
// bench/startup.sh runs it beside bench/startup_floor and takes the bar's designed 1.5 s off.
// Usage: startup_game RESOURCE_ROOT DATA_DIR [--board]
#include "desktop/FrameCapture.h"
#include "desktop/GameSession.h"
#include "engine/platform/FrameStep.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "gameplay/SceneGameplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_game RESOURCE_ROOT DATA_DIR [--board]\n");
        return 2;
    }
    const bool toBoard = argc > 3 && std::strcmp(argv[3], "--board") == 0;
    constexpr int kWidth = 640;
    constexpr int kHeight = 1136;
    // A window's frame pace and its longest step (engine/platform/sdl/SdlPlatform.cpp).
    constexpr double kInterval = 1.0 / 60.0;
    constexpr double kMaxStep = 0.1;
    // Long past the loading bar and its fade: a run that never reaches the board has failed.
    constexpr double kMaxSeconds = 10.0;
    engine::HeadlessDriver::Config driverConfig;
    driverConfig.framePixels = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    engine::HeadlessDriver driver(driverConfig);
    desktop::SessionConfig config;
    config.resourceRoot = argv[1];
    config.dataDir = argv[2];
    config.seed = 7u;
    auto session = std::make_unique<desktop::GameSession>(config);
    if (!session->launch()) return 1;
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastStep = Clock::now();
    driver.step();
    desktop::FrameCapture capture(kWidth, kHeight);
    capture.draw();
    const auto showsBoard = [&driver] {
        return dynamic_cast<SceneGameplay*>(driver.director().getRunningScene()) != nullptr;
    };
    // A build whose first screen is the board is there already.
    if (!toBoard || showsBoard()) return 0;
    const Clock::time_point start = lastStep;
    while (Clock::now() - start < std::chrono::duration<double>(kMaxSeconds)) {
        std::this_thread::sleep_until(lastStep + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(kInterval)));
        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - lastStep).count();
        lastStep = now;
        engine::advanceFrame(static_cast<float>(std::min(elapsed, kMaxStep)));
        capture.draw();
        if (showsBoard()) return 0;
    }
    std::fprintf(stderr, "startup_game: the board did not show within %.0f s\n", kMaxSeconds);
    return 1;
}
