// Costs of the statistics store's work per call: reading a file image, the chart series and averages
// the statistics screen asks for, and the roll-forward of a finished game.
#include "storage/StatisticData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Each benchmark builds its own store with sample() before its timed loop, so the loop pays only
// for the call inside it. The loops that encode or query a const store repeat the same work, while
// rollForwardOneDay carries both its store and its clock from one iteration to the next.
constexpr std::time_t kNow = 1797811200; // 2026-12-20 00:00 UTC

storage::StatisticData sample() {
    setenv("TZ", "UTC", 1);
    storage::StatisticData stats("/nonexistent-qbp-bench/", kNow - 400 * 86400);
    // Every second day gets a score: day 0 gives 100 points 400 days before kNow, day 398 gives
    // 498 points two days before it, 200 scores in all.
    for (int day = 0; day < 400; day += 2)
        stats.applyScore(kNow - (400 - day) * 86400, 100 + day);
    return stats;
}

void decodeImage(benchmark::State& state) {
    storage::StatisticData stats = sample();
    const std::string image = stats.encode();
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.decode(image));
}
BENCHMARK(decodeImage);

void encodeImage(benchmark::State& state) {
    const storage::StatisticData stats = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.encode());
}
BENCHMARK(encodeImage);

void yearSeries(benchmark::State& state) {
    const storage::StatisticData stats = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.getYearStatisticData());
}
BENCHMARK(yearSeries);

void monthSeries(benchmark::State& state) {
    const storage::StatisticData stats = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.getMonthStatisticData());
}
BENCHMARK(monthSeries);

void yearAverage(benchmark::State& state) {
    const storage::StatisticData stats = sample();
    for (auto _ : state)
        benchmark::DoNotOptimize(stats.yearAverage());
}
BENCHMARK(yearAverage);

void rollForwardOneDay(benchmark::State& state) {
    storage::StatisticData stats = sample();
    std::time_t now = kNow;
    for (auto _ : state) {
        // The clock moves before the score is applied, so each iteration lands on a day the store
        // has not seen.
        now += 86400;
        stats.applyScore(now, 10);
    }
}
BENCHMARK(rollForwardOneDay);

} // namespace
