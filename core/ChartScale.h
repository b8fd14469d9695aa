#pragma once
// How tall the bars of a score chart are: every bar is scaled to the largest score of its series.
// Stateless functions over borrowed score lists.

#include <cstdint>
#include <span>
#include <vector>

namespace core {

/// The largest score of a series, starting from 0 and limited to the 32-bit range (so a negative or an
/// empty series gives 0).
std::int32_t chartMaximum(std::span<const std::int64_t> scores);

/// One bar's fill in percent: score / maximum × 100 in single precision, truncated toward zero and
/// kept within 0 … 100; 0 when the maximum is 0 or less.
int chartFillPercent(std::int64_t score, std::int32_t maximum);

/// The fill of every bar of a series, in series order.
std::vector<int> chartFills(std::span<const std::int64_t> scores);

} // namespace core
