#pragma once
// WebHost: answers the host bridge's calls on a web page. It is the desktop host (the local
// game-services sign-in and leaderboard, the simulated rewarded video on the desktop's video screen,
// the notification switch, all kept in the data directory, which the page stores in the browser)
// with the page's own ways for the rest: a shared text goes to the browser's share sheet where there is one,
// else to the clipboard (which the game's notice toast then says), and its outcome comes back later as the
// host activity's would; analytics events are kept in the page's local storage; what a host screen would show
// (the leaderboard, the store page) appears in the notice toast (PageNotices), as on the desktop. Install it
// with HostCallBridge::setBackend; it must outlive that use. Owns the desktop host it builds on. Main thread
// only.

#include "desktop/host/DesktopHost.h"
#include "host/HostBackend.h"

#include <filesystem>
#include <functional>

class WebHost final : public HostBackend {
public:
    struct Options {
        std::filesystem::path dataDir; // where the host's files live
        std::function<double()> clock; // the game's time in seconds, for the video
        double videoSeconds = 2.0;     // how long a simulated rewarded video plays
    };

    explicit WebHost(Options options);
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    HostCallResult call(std::string_view cls, std::string_view method, std::string_view signature,
                        std::span<const HostArg> args) override;

    DesktopHost& desktopHost() { return m_host; }

    // Analytics events kept in the page's storage at most; the oldest go first.
    static constexpr int kAnalyticsKept = 1000;
    // The notice after a share that went to the clipboard.
    static constexpr const char* kCopiedTitle = "Copied";
    static constexpr const char* kCopiedText = "The text is on the clipboard, ready to paste.";

private:
    DesktopHost m_host;
};
