#include "web/host/WebHost.h"

#include "desktop/RewardVideoScreen.h"
#include "host/FacebookAgent.h"
#include "web/PageNotices.h"

#include <emscripten/emscripten.h>

#include <chrono>

// The page's side of the host, in library_web_host.js.
extern "C" {
void qbp_web_share(const char* title, const char* text);
void qbp_web_track(const char* category, const char* action, double value, double time, int kept);
}

namespace {

void showNotice(const std::string& title, const std::string& text) {
    if (PageNotices* notices = PageNotices::getInstance()) notices->show(title, text);
}

} // namespace

// The page reports the outcome of a share, once its share sheet or the clipboard has answered; the
// game hears it at its next frame, as on every host. A text that went to the clipboard is said,
// since nothing else shows that it went anywhere.
extern "C" EMSCRIPTEN_KEEPALIVE void qbp_web_share_finished(int shared, int copied) {
    if (copied != 0) showNotice(WebHost::kCopiedTitle, WebHost::kCopiedText);
    FacebookAgent::postShareResult(shared != 0);
}

namespace {

constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kEvent = "(Ljava/lang/String;Ljava/lang/String;D)V";

const std::string& text(std::span<const HostArg> args, std::size_t i) {
    return std::get<std::string>(args[i]);
}

DesktopHostOptions desktopOptions(const WebHost::Options& options) {
    DesktopHostOptions desktop;
    desktop.dataDir = options.dataDir;
    desktop.clock = options.clock;
    desktop.videoMode = RewardVideoMode::Completed;
    desktop.videoSeconds = options.videoSeconds;
    desktop.showNotice = showNotice;
    // The desktop's video screen over the game, which holds the game beneath until the video ends:
    // the continue offer asks for the outcome a moment after the video starts, which a video
    // playing unseen would not have yet.
    desktop.presentVideo = [notice = desktop.showNotice](RewardedVideo& video) {
        RewardVideoScreen::present(video, notice);
    };
    return desktop;
}

double secondsSince1970() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

WebHost::WebHost(Options options) : m_host(desktopOptions(options)) {
    HostHandlerTable& handlers = m_host.handlers();
    handlers.set("showShareDialog", kTwoTexts, [](std::span<const HostArg> args) {
        qbp_web_share(text(args, 0).c_str(), text(args, 1).c_str());
        return HostCallResult{true, false};
    });
    handlers.set("googleTracking", kEvent, [](std::span<const HostArg> args) {
        qbp_web_track(text(args, 0).c_str(), text(args, 1).c_str(), std::get<double>(args[2]),
                      secondsSince1970(), kAnalyticsKept);
        return HostCallResult{true, false};
    });
}

HostCallResult WebHost::call(std::string_view cls, std::string_view method, std::string_view signature,
                             std::span<const HostArg> args) {
    return m_host.call(cls, method, signature, args);
}
