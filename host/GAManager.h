#pragma once
// GAManager: the analytics facade the screens call. Every event goes to the host through
// NativeUtils::googleTracking; the names live in host/AnalyticsCatalogue.h. A process-wide
// singleton without state, created on first use and never destroyed.

#include <cstdint>
#include <string>
#include <string_view>

class GAManager final {
public:
    static GAManager* getInstance();

    // Screen views are not reported to the host: the call exists so that screens say where they are.
    void trackingScreen(const std::string& name);
    // One event, passed on as it is.
    void trackingEvent(const std::string& category, const std::string& action, double value);
    // A button press or toggle: `action` under the "UX" category, value 1.
    void trackingUx(std::string_view action);
    // The event under the score bucket of a finished game (see scoreCategory) instead of a category.
    void trackingScoreWithEvent(std::int64_t score, const std::string& action, double value);
    // The play-count event: sent only when `playedTimes` is a positive multiple of 10, with the count
    // as its value.
    void trackingPlayedTimes(std::int64_t playedTimes);

    // "GO_Below_500" for a score up to 500, "GO_500_1000" for every score above.
    static std::string_view scoreCategory(std::int64_t score);

private:
    GAManager() = default;
};
