#include "progress/DailyChallenge.h"

#include <algorithm>
#include <cstdint>

namespace daily_challenge {

int percentOf(int score, int target) {
    if (target <= 0) return 0;
    const std::int64_t percent = static_cast<std::int64_t>(std::max(score, 0)) * 100 / target;
    return static_cast<int>(std::min<std::int64_t>(percent, 1000000));
}

std::string reachTargetText(int target) {
    return "Reach \"" + std::to_string(target) + " points\" today\nto unlock new block style";
}

std::string lockedStyleText(int target, int today, int lastSeen) {
    if (percentOf(today, target) < 100) return reachTargetText(target);
    // The style of a reached target is handed over by the next visit of the statistics screen.
    if (percentOf(lastSeen, target) < 100)
        return "Go to \"MainMenu > Statistics\"\nto unlock new block style";
    return std::string(kCompletedText) + "\nNew challenge tomorrow";
}

} // namespace daily_challenge
