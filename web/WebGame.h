#pragma once
// WebGame: the game on a web page. It points the engine at the page's files (the data directory
// /data, which the page keeps in the browser, and the resource root /assets that came with the
// page), opens the platform on the page's canvas with SDL_mixer's sound, installs the web host and
// launches GameApp; the browser then runs the frames. The borders beyond the game's frame show its
// background art darkened, as the desktop window's do. What the saved data, the host or the page
// have to tell the player shows in the game's notice toast, as on the desktop. When the game ends
// (the quit's YES, or another tab of the page taking it over), the settings are written, the sound
// stops and the page says so, with a button that reloads it: a page cannot close its tab. It owns
// the platform, the host, the notices and the application object, and lives as long as the page.

#include "desktop/StorageNoticeHook.h"
#include "engine/platform/web/WebPlatform.h"
#include "web/PageNotices.h"
#include "web/host/WebHost.h"

#include <memory>

class GameApp;

class WebGame final {
public:
    static constexpr const char* kDataDir = "/data";
    static constexpr const char* kResourceRoot = "/assets";
    // Under the resource root: the picture of the borders beside or above the game's frame.
    static constexpr const char* kBackdropPicture = "hd_textures/bg_game.png";

    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Starts the game and hands its frames to the browser; false (with a message on standard
    // error) when it could not start.
    bool start();

    engine::WebPlatform& platform() { return m_platform; }

private:
    // The frame loop stopped for good: what the desktop program does as it exits, then the page's word.
    void onEnded(engine::WebPlatform::EndReason reason);

    engine::WebPlatform m_platform;
    std::unique_ptr<WebHost> m_host;
    std::unique_ptr<desktop::StorageNoticeHook> m_storageNotices;
    std::unique_ptr<PageNotices> m_pageNotices;
    std::unique_ptr<GameApp> m_app;
};
