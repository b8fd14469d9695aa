#pragma once
// WebGame: the game on a web page. It points the engine at the page's files (the data directory
// /data, which the page keeps in the browser, and the resource root /assets that came with the
// page), opens the platform on the page's canvas with SDL_mixer's sound, installs the web host and
// launches GameApp; the browser then runs the frames. It owns the platform, the host and the
// application object, and lives as long as the page.

#include "engine/platform/web/WebPlatform.h"
#include "web/host/WebHost.h"

#include <memory>

class GameApp;

class WebGame final {
public:
    static constexpr const char* kDataDir = "/data";
    static constexpr const char* kResourceRoot = "/assets";

    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Starts the game and hands its frames to the browser; false (with a message on standard
    // error) when it could not start.
    bool start();

    engine::WebPlatform& platform() { return m_platform; }

private:
    engine::WebPlatform m_platform;
    std::unique_ptr<WebHost> m_host;
    std::unique_ptr<GameApp> m_app;
};
