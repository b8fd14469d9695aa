/*
 * Checks that a series of scores becomes bar fills from 0 to 100, each a share of the largest
 * score in the series, with fractions cut off: 50 against a maximum of 400 is 12.5 and becomes 12.
 */
#include "core/ChartScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(ChartScale, ScalesEveryBarToTheLargestScoreOfItsSeries) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> scores;
        std::vector<int> fills;
    };
    // Held in 64 bits so that big * 4 below is a real value and does not overflow.
    const std::int64_t big = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"week", {0, 50, 100, 200, 0, 0, 400}, {0, 12, 25, 50, 0, 0, 100}},
        {"all empty", {0, 0, 0}, {0, 0, 0}},
        {"empty series", {}, {}},
        {"one day", {7}, {100}},
        {"thirds truncate", {1, 2, 3}, {33, 66, 100}},
        {"negative counts as nothing", {-5, 10}, {0, 100}},
        // A total beyond the 32-bit range is held at its top and still fills only once.
        {"beyond 32 bits", {big * 4, big / 2}, {100, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::chartFills(c.scores), c.fills) << c.name;
}

TEST(ChartScale, MaximumStartsFromZeroAndStaysInThirtyTwoBits) {
    EXPECT_EQ(core::chartMaximum(std::vector<std::int64_t>{}), 0);
    EXPECT_EQ(core::chartMaximum(std::vector<std::int64_t>{-3, -1}), 0);
    EXPECT_EQ(core::chartMaximum(std::vector<std::int64_t>{std::int64_t{1} << 40}),
              std::numeric_limits<std::int32_t>::max());
    // A series without points has maximum 0, and its bars must stay empty instead of dividing by
    // zero.
    EXPECT_EQ(core::chartFillPercent(10, 0), 0);
}

} // namespace
