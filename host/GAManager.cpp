/*
 * Turns the screens' analytics calls into NativeUtils::googleTracking calls, keeping nothing
 * between them; what is decided here is the category of a score event and which play counts are
 * sent.
 */
#include "host/GAManager.h"

#include "host/AnalyticsCatalogue.h"
#include "host/NativeUtils.h"

GAManager* GAManager::getInstance() {
    static GAManager instance;
    return &instance;
}

void GAManager::trackingScreen(const std::string& /*name*/) {}

void GAManager::trackingEvent(const std::string& category, const std::string& action, double value) {
    NativeUtils::googleTracking(category, action, value);
}

void GAManager::trackingUx(std::string_view action) {
    NativeUtils::googleTracking(std::string(GACategory::UX), std::string(action), 1.0);
}

void GAManager::trackingScoreWithEvent(std::int64_t score, const std::string& action, double value) {
    NativeUtils::googleTracking(std::string(scoreCategory(score)), action, value);
}

void GAManager::trackingPlayedTimes(std::int64_t playedTimes) {
    // The sign test matters because 0 and -10 also leave remainder 0 and would pass the second
    // test alone. A count of 20 is sent as 20.0; 25 sends nothing.
    if (playedTimes <= 0 || playedTimes % 10 != 0) return;
    NativeUtils::googleTracking(std::string(GACategory::Played_Times), std::string(GAAction::PlayedTimes),
                                static_cast<double>(playedTimes));
}

std::string_view GAManager::scoreCategory(std::int64_t score) {
    // The upper bucket's name says 1000, but it holds every score above 500.
    return score <= 500 ? GACategory::GO_Below_500 : GACategory::GO_500_1000;
}
