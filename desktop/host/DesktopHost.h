#pragma once
// DesktopHost: answers the host bridge's calls on the desktop, where no host application exists.
// It keeps a local game-services sign-in and leaderboard, simulates a rewarded video, copies shared
// texts to the clipboard, remembers the notification switch and logs every analytics event — the
// persistent parts in the data directory given by the caller. Install it with
// HostCallBridge::setBackend; it must outlive that use. Main thread only.
//
// It is a table of handlers keyed by method and signature (HostHandlerTable): a test keeps any
// subset of them, or replaces one, to play a host that lacks a method or answers differently.

#include "desktop/host/AnalyticsLog.h"
#include "desktop/host/DesktopHostStore.h"
#include "desktop/host/HostHandlerTable.h"
#include "desktop/host/RewardedVideo.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct DesktopHostOptions {
    std::filesystem::path dataDir; // where the host's files live
    // Receives shared texts (SDL_SetClipboardText) and says whether the clipboard took them.
    std::function<bool(const std::string&)> setClipboard;
    std::function<double()> clock;           // the game's time in seconds, for the video
    std::function<std::int64_t()> wallClock; // seconds since 1970; the system clock if empty
    // Shows what a host screen would (a leaderboard, the store page); nothing is shown if empty.
    std::function<void(const std::string& title, const std::string& text)> showNotice;
    // Hears, once, that a data file of the host was refused (the analytics log is not a regular file).
    std::function<void(const std::string& text)> onFileRefused;
    // The game's best score and the leaderboard its games go to. A sign-in puts that best on the
    // board, so a best made while signed out is not missing from it; empty: nothing is submitted.
    std::function<std::int64_t()> storedBest;
    std::string bestLeaderboard;
    RewardVideoMode videoMode = RewardVideoMode::Completed;
    double videoSeconds = 0.0; // how long a rewarded video plays
    // Puts a shown rewarded video on screen; it reports the end through RewardedVideo::finish. Empty:
    // the video plays unseen for videoSeconds of `clock`.
    RewardedVideo::Presenter presentVideo;
};

class DesktopHost final : public HostBackend {
public:
    // What a share tells the player.
    static constexpr const char* kShareCopied = "The text was copied to the clipboard.";
    static constexpr const char* kShareNotCopied = "The text could not be copied to the clipboard.";
    // What the leaderboard button's first tap, which only signs in, tells the player.
    static constexpr const char* kSignedIn = "Signed in. Tap again to see the leaderboard.";

    explicit DesktopHost(DesktopHostOptions options);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    HostCallResult call(std::string_view cls, std::string_view method, std::string_view signature,
                        std::span<const HostArg> args) override;

    // The handlers; remove, replace or retain some to change what the host answers.
    HostHandlerTable& handlers() { return m_handlers; }

    RewardedVideo& rewardedVideo() { return m_video; }
    const DesktopHostStore& store() const { return m_store; }
    // What the player is to hear of a damaged state file found at start, once (DesktopHostStore).
    std::optional<std::string> takeStoreNotice() { return m_store.takeLoadNotice(); }
    // Sign in or out of the local game services, as the player would through the host (remembered).
    void signIn() { m_store.setSignedIn(true); }
    void signOut() { m_store.setSignedIn(false); }

    // What the player would see of the host.
    bool isBannerShown() const { return m_bannerShown; }
    bool isInHouseAdShown() const { return m_inHouseAdShown; }
    // How many calls each method has answered.
    int callCount(const std::string& method) const;
    const std::filesystem::path& analyticsLogPath() const { return m_analytics.getPath(); }

private:
    void installHandlers();
    void add(const std::string& method, const std::string& signature, HostHandler handler);
    void notice(const std::string& title, const std::string& text) const;
    void submitStoredBest();
    std::int64_t wallTime() const;

    DesktopHostOptions m_options;
    DesktopHostStore m_store;
    AnalyticsLog m_analytics;
    RewardedVideo m_video;
    HostHandlerTable m_handlers;
    std::map<std::string, int> m_callCounts;
    bool m_bannerShown = false;
    bool m_inHouseAdShown = false;
};
