// BotTally: how many times the bot got through each screen or gave each answer ("continue accepted",
// "pause resumed", "statistics" and so on), for the soak's report and for the tests. Plain counts by
// name, in name order; the bot owns one and its handlers add to it.
#pragma once

#include <map>
#include <string>

namespace desktop {

class BotTally final {
public:
    void add(const std::string& what, int times = 1) { m_counts[what] += times; }
    int count(const std::string& what) const {
        const auto found = m_counts.find(what);
        return found != m_counts.end() ? found->second : 0;
    }
    // Adds every count of `other` (one launch's tally into a whole run's).
    void merge(const BotTally& other) {
        for (const auto& [what, times] : other.m_counts)
            add(what, times);
    }
    const std::map<std::string, int>& counts() const { return m_counts; }

private:
    std::map<std::string, int> m_counts;
};

// The names the handlers count under.
namespace tally {
inline constexpr const char* kContinueAccepted = "continue accepted";
inline constexpr const char* kContinueDeclined = "continue declined";
inline constexpr const char* kRewardVideo = "rewarded video";
inline constexpr const char* kRateClosed = "rate request closed";
inline constexpr const char* kSummaryReplay = "summary replay";
inline constexpr const char* kPauseResumed = "pause resumed";
inline constexpr const char* kPauseReplayed = "pause replay";
inline constexpr const char* kSoundSwitched = "pause sound switched off and on";
inline constexpr const char* kMainMenu = "main menu";
inline constexpr const char* kStatistics = "statistics";
inline constexpr const char* kStatisticTab = "statistics tab";
inline constexpr const char* kGiftOpened = "statistics gift";
inline constexpr const char* kQuitConfirmation = "quit confirmation cancelled";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kBlockStyles = "block styles";
inline constexpr const char* kBlockStyleChosen = "block style chosen";
inline constexpr const char* kTutorialReplay = "tutorial replay";
inline constexpr const char* kMenuPlay = "menu play";
inline constexpr const char* kVisitGivenUp = "visit given up";
} // namespace tally

} // namespace desktop
