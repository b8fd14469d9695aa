/*
 * Checks the shared random generator: equal seeds repeat a sequence, both bounds can be drawn, and
 * reversed bounds work. Each test seeds first because the generator is global state.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using engine::Random;

namespace {

std::vector<int> draws(int count, int low, int high) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::randomInt(low, high));
    return values;
}

TEST(RandomTest, SeedMakesTheSequenceReproducible) {
    Random::seed(20261220);
    const std::vector<int> first = draws(50, 0, 1000);
    Random::seed(20261220);
    EXPECT_EQ(draws(50, 0, 1000), first);
    Random::seed(7);
    EXPECT_NE(draws(50, 0, 1000), first);
}

TEST(RandomTest, DrawsCoverTheClosedRangeOnly) {
    Random::seed(1);
    const std::vector<int> values = draws(2000, 0, 17);
    const std::set<int> seen(values.begin(), values.end());
    // With 2000 draws over 18 values, each is expected about 111 times, so a missing one points to
    // a wrong range.
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 17);
}

TEST(RandomTest, DegenerateAndReversedRanges) {
    Random::seed(3);
    for (int v : draws(100, 5, 5))
        EXPECT_EQ(v, 5);
    // Bounds in the wrong order are swapped, giving -2 to 4.
    for (int v : draws(100, 4, -2)) {
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 4);
    }
}

TEST(RandomTest, MatchesTheStandardDistributionOnTheSharedGenerator) {
    // Callers that use the generator directly get the same stream as randomInt.
    Random::seed(42);
    const int viaHelper = Random::randomInt(1, 6);
    // The helper's draw advanced the generator, so it is seeded again.
    Random::seed(42);
    std::uniform_int_distribution<int> dice(1, 6);
    EXPECT_EQ(dice(Random::getGenerator()), viaHelper);
}

} // namespace
