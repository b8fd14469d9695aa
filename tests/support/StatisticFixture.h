#pragma once
// Statistics for scenario tests: a fixed clock for the statistics store, today's challenge set to
// chosen numbers, and a year of seeded daily scores. Each works on the running game's stores.

#include <cstdint>
#include <ctime>

namespace qbp_test {

// Noon of 24 December 2026, local time: the "now" of every statistics scenario.
std::time_t fixedNow();
inline const std::time_t kFixedNow = fixedNow();

// The statistics' clock stands at kFixedNow until released.
void fixStatisticClock();
void releaseStatisticClock();

// Today's total becomes `today`, today's target `target` and the score the screen last saw `last`;
// written to disk as the game would.
void setChallenge(int target, int today, int last);

// A score on every day of the year up to kFixedNow, drawn from `seed` (a few days left empty).
void seedYearOfScores(std::uint32_t seed);

} // namespace qbp_test
