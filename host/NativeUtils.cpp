/*
 * Turns typed C++ calls into named calls on the host bridge. A method hands HostCallBridge the
 * host's method name, the class name from bridgeClass() and its own arguments, using the void form
 * for requests and the bool form for queries. Nothing is kept here between calls but the class
 * name, so a query asks again each time. Requests return no outcome: after showRewardVideoAds, the
 * caller has to ask isRewardVideoAdsCompleted.
 */
#include "host/NativeUtils.h"

#include "host/HostCallBridge.h"
#include "host/HostSettings.h"

namespace {

const std::string& bridgeClass() {
    // Read from the settings on the first call and kept for the life of the process, so a setting
    // changed later has no effect here.
    static const std::string cls = HostSettings::hostBridgeClass();
    return cls;
}

} // namespace

void NativeUtils::signIn() {
    HostCallBridge::jniCommonVoidCall("gameServicesSignIn", bridgeClass());
}

bool NativeUtils::isSignedIn() {
    return HostCallBridge::jniCommonBoolCall("isSignedIn", bridgeClass());
}

void NativeUtils::submitScore(const std::string& leaderboard, std::int64_t score) {
    HostCallBridge::jniCommonVoidCall("submitScore", bridgeClass(), leaderboard, score);
}

void NativeUtils::showLeaderboard(const std::string& leaderboard) {
    HostCallBridge::jniCommonVoidCall("showLeaderboard", bridgeClass(), leaderboard);
}

void NativeUtils::showAd() {
    HostCallBridge::jniCommonVoidCall("showAd", bridgeClass());
}

void NativeUtils::hideAd() {
    HostCallBridge::jniCommonVoidCall("hideAd", bridgeClass());
}

// The string is the host's name for the method and differs from the C++ one; renaming this
// function must leave the string alone.
void NativeUtils::showInHouseAd() {
    HostCallBridge::jniCommonVoidCall("showAdInHouse", bridgeClass());
}

void NativeUtils::hideInHouseAd() {
    HostCallBridge::jniCommonVoidCall("hideAdInHouse", bridgeClass());
}

void NativeUtils::showFullScreenAd() {
    HostCallBridge::jniCommonVoidCall("showInterstitialAd", bridgeClass());
}

void NativeUtils::showRewardVideoAds() {
    HostCallBridge::jniCommonVoidCall("showRewardVideoAds", bridgeClass());
}

bool NativeUtils::isRewardVideoAdsLoaded() {
    return HostCallBridge::jniCommonBoolCall("isRewardVideoAdsLoaded", bridgeClass());
}

bool NativeUtils::isRewardVideoAdsCompleted() {
    return HostCallBridge::jniCommonBoolCall("isRewardVideoCompleted", bridgeClass());
}

void NativeUtils::showShareDialog(const std::string& title, const std::string& text) {
    HostCallBridge::jniCommonVoidCall("showShareDialog", bridgeClass(), title, text);
}

void NativeUtils::rateApp() {
    HostCallBridge::jniCommonVoidCall("rateApp", bridgeClass());
}

void NativeUtils::openPackageGame(const std::string& packageId) {
    HostCallBridge::jniCommonVoidCall("openPackageGame", bridgeClass(), packageId);
}

void NativeUtils::googleTracking(const std::string& category, const std::string& action, double value) {
    HostCallBridge::jniCommonVoidCall("googleTracking", bridgeClass(), category, action, value);
}

void NativeUtils::setEnableLocalNotification(bool enable) {
    // The flag travels as the integer 1 or 0, the form JniHostBackend reads for both 'I' and 'Z'
    // parameters.
    HostCallBridge::jniCommonVoidCall("setEnableLocalNotification", bridgeClass(), enable ? 1 : 0);
}

bool NativeUtils::isEnableLocalNotification() {
    return HostCallBridge::jniCommonBoolCall("isEnableLocalNotification", bridgeClass());
}
