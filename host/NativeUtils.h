#pragma once
// NativeUtils: every service the game asks of its host application (game services, advertising,
// sharing, rating, analytics, local notifications), each one static method of the host bridge
// class. No state; a call the host cannot answer does nothing, a query answers false.

#include <cstdint>
#include <string>

class NativeUtils final {
public:
    NativeUtils() = delete;

    // Game services.
    static void signIn();     // starts the sign-in flow
    static bool isSignedIn(); // signed in to game services
    static void submitScore(const std::string& leaderboard, std::int64_t score);
    static void showLeaderboard(const std::string& leaderboard);

    // Advertising.
    static void showAd(); // the banner
    static void hideAd();
    static void showInHouseAd(); // the host's own advertisement
    static void hideInHouseAd();
    static void showFullScreenAd(); // a full-screen advertisement, if the host has one
    static void showRewardVideoAds();
    static bool isRewardVideoAdsLoaded();    // a rewarded video can be shown now
    static bool isRewardVideoAdsCompleted(); // the last rewarded video was watched to the end

    // Sharing, rating, store.
    static void showShareDialog(const std::string& title, const std::string& text);
    static void rateApp();
    static void openPackageGame(const std::string& packageId); // store page of another game

    // Analytics; the game sends events through GAManager only.
    static void googleTracking(const std::string& category, const std::string& action, double value);

    // Local notifications: the host switches them and remembers the choice.
    static void setEnableLocalNotification(bool enable);
    static bool isEnableLocalNotification();
};
