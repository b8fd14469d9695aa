/*
 * Scales a series of scores to bar heights by finding the largest score first and then measuring
 * each score against it.
 */
#include "core/ChartScale.h"

#include <algorithm>
#include <limits>

namespace core {

std::int32_t chartMaximum(std::span<const std::int64_t> scores) {
    std::int64_t maximum = 0;
    for (std::int64_t score : scores)
        maximum = std::max(maximum, score);
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(maximum, std::numeric_limits<std::int32_t>::max()));
}

int chartFillPercent(std::int64_t score, std::int32_t maximum) {
    // Keeps the division from meeting a zero maximum, which an empty or all-negative series
    // yields.
    if (maximum <= 0 || score <= 0) return 0;
    // With a maximum of 200, a score of 50 fills 25, while 1 gives 0.5 and truncates to 0.
    const float fill = static_cast<float>(score) / static_cast<float>(maximum) * 100.0f;
    // A score above a clamped maximum still fills its bar only once.
    return std::clamp(static_cast<int>(fill), 0, 100);
}

std::vector<int> chartFills(std::span<const std::int64_t> scores) {
    const std::int32_t maximum = chartMaximum(scores);
    std::vector<int> fills;
    fills.reserve(scores.size());
    for (std::int64_t score : scores)
        fills.push_back(chartFillPercent(score, maximum));
    return fills;
}

} // namespace core
