#include "desktop/host/DesktopHost.h"

#include "host/FacebookAgent.h"

#include <chrono>

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kTextLong = "(Ljava/lang/String;J)V";
constexpr const char* kEvent = "(Ljava/lang/String;Ljava/lang/String;D)V";
constexpr const char* kInt = "(I)V";

const std::string& text(std::span<const HostArg> args, std::size_t i) {
    return std::get<std::string>(args[i]);
}

HostCallResult done() {
    return {true, false};
}
HostCallResult answer(bool value) {
    return {true, value};
}

} // namespace

DesktopHost::DesktopHost(DesktopHostOptions options)
    : m_options(std::move(options)), m_store(m_options.dataDir / DesktopHostStore::kFileName),
      m_analytics(m_options.dataDir / AnalyticsLog::kFileName, m_options.wallClock, m_options.onFileRefused),
      m_video(m_options.clock) {
    m_video.setMode(m_options.videoMode);
    m_video.setDuration(m_options.videoSeconds);
    m_video.setPresenter(m_options.presentVideo);
    installHandlers();
}

HostCallResult DesktopHost::call(std::string_view cls, std::string_view method, std::string_view signature,
                                 std::span<const HostArg> args) {
    return m_handlers.call(cls, method, signature, args);
}

int DesktopHost::callCount(const std::string& method) const {
    const auto found = m_callCounts.find(method);
    return found == m_callCounts.end() ? 0 : found->second;
}

void DesktopHost::add(const std::string& method, const std::string& signature, HostHandler handler) {
    m_handlers.set(method, signature,
                   [this, method, handler = std::move(handler)](std::span<const HostArg> args) {
                       ++m_callCounts[method];
                       return handler(args);
                   });
}

void DesktopHost::notice(const std::string& title, const std::string& message) const {
    if (m_options.showNotice) m_options.showNotice(title, message);
}

void DesktopHost::submitStoredBest() {
    if (!m_options.storedBest || m_options.bestLeaderboard.empty()) return;
    const std::int64_t best = m_options.storedBest();
    if (best <= 0) return;
    // A board that already holds that best (an earlier sign-in, a game ended signed in) keeps one entry.
    const std::vector<LeaderboardEntry> entries = m_store.getLeaderboard(m_options.bestLeaderboard);
    if (!entries.empty() && entries.front().score >= best) return;
    m_store.submitScore(m_options.bestLeaderboard, best, wallTime());
}

std::int64_t DesktopHost::wallTime() const {
    if (m_options.wallClock) return m_options.wallClock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DesktopHost::installHandlers() {
    // Game services: signing in always succeeds here, and is remembered. The game asks for it from
    // the leaderboard button and shows no board on that tap, so the player is told what happened.
    // The game submits only the scores of games that end signed in, so the host puts the best made
    // before on the board, as the next tap would otherwise show a board without it.
    add("gameServicesSignIn", kVoid, [this](auto) {
        m_store.setSignedIn(true);
        submitStoredBest();
        notice("Leaderboard", kSignedIn);
        return done();
    });
    add("isSignedIn", kBool, [this](auto) { return answer(m_store.getSignedIn()); });
    add("submitScore", kTextLong, [this](std::span<const HostArg> args) {
        // As with the real services, a player who is not signed in has no leaderboard entry.
        if (m_store.getSignedIn())
            m_store.submitScore(text(args, 0), std::get<std::int64_t>(args[1]), wallTime());
        return done();
    });
    add("showLeaderboard", kText, [this](std::span<const HostArg> args) {
        std::string list;
        int rank = 1;
        for (const LeaderboardEntry& entry : m_store.getLeaderboard(text(args, 0)))
            list += std::to_string(rank++) + ". " + std::to_string(entry.score) + "\n";
        notice("Leaderboard", list.empty() ? "No scores yet." : list);
        return done();
    });

    // Advertising: nothing is shown on the desktop, but the state is kept for the tests to read.
    add("showAd", kVoid, [this](auto) {
        m_bannerShown = true;
        return done();
    });
    add("hideAd", kVoid, [this](auto) {
        m_bannerShown = false;
        return done();
    });
    add("showAdInHouse", kVoid, [this](auto) {
        m_inHouseAdShown = true;
        return done();
    });
    add("hideAdInHouse", kVoid, [this](auto) {
        m_inHouseAdShown = false;
        return done();
    });
    add("showInterstitialAd", kVoid, [](auto) { return done(); });
    add("showRewardVideoAds", kVoid, [this](auto) {
        m_video.show();
        return done();
    });
    add("isRewardVideoAdsLoaded", kBool, [this](auto) { return answer(m_video.isLoaded()); });
    add("isRewardVideoCompleted", kBool, [this](auto) { return answer(m_video.isCompleted()); });

    // Sharing copies the text to the clipboard, tells the player whether it is there to paste, and
    // reports the outcome as the host activity would.
    add("showShareDialog", kTwoTexts, [this](std::span<const HostArg> args) {
        const bool shared = m_options.setClipboard && m_options.setClipboard(text(args, 1));
        notice("Share", shared ? kShareCopied : kShareNotCopied);
        FacebookAgent::postShareResult(shared);
        return done();
    });
    add("rateApp", kVoid, [this](auto) {
        notice("Rate", "Thank you! The store page would open here.");
        return done();
    });
    add("openPackageGame", kText, [this](std::span<const HostArg> args) {
        notice("Store", "The store page of " + text(args, 0) + " would open here.");
        return done();
    });

    add("googleTracking", kEvent, [this](std::span<const HostArg> args) {
        m_analytics.append(text(args, 0), text(args, 1), std::get<double>(args[2]));
        return done();
    });

    add("setEnableLocalNotification", kInt, [this](std::span<const HostArg> args) {
        m_store.setNotificationsEnabled(std::get<std::int32_t>(args[0]) != 0);
        return done();
    });
    add("isEnableLocalNotification", kBool,
        [this](auto) { return answer(m_store.getNotificationsEnabled()); });
}
