// The game's start-up as the headless desktop program makes it, to its first drawn frame: the
// session (stores, desktop host, GameApp's launch), one fixed step, and that frame drawn by the
// software renderer at 640 × 1136 pixels. bench/startup.sh runs it beside bench/startup_floor.
// Usage: startup_game RESOURCE_ROOT DATA_DIR
#include "desktop/FrameCapture.h"
#include "desktop/GameSession.h"
#include "engine/platform/headless/HeadlessDriver.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_game RESOURCE_ROOT DATA_DIR\n");
        return 2;
    }
    constexpr int kWidth = 640;
    constexpr int kHeight = 1136;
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
    return 0;
}
