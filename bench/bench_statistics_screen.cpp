// Speed of the statistics screen, headless, drawn by the software renderer at the design resolution
// (640 × 1136 pixels), over a year of seeded daily scores:
//   OpenStatisticsToFirstFrame  building the whole screen (the three charts from a year of records,
//                               the challenge, the gift popup) and drawing its first frame;
//   FrameStatisticsMonthFilling one frame of the month chart at rest (argument 0) or while its 30
//                               bars fill (argument 1);
//   FrameBoardIdle              one frame of the game screen at rest, the frame to compare with.
#include "desktop/FrameCapture.h"
#include "engine/base/Director.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/ui/TabControl.h"
#include "progress/LayerStatistic.h"
#include "progress/MonthChart.h"
#include "progress/SceneStatistic.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StatisticFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

qbp_test::HarnessOptions designScreen() {
    qbp_test::HarnessOptions options;
    options.screenPixels = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    return options;
}

void draw(engine::OffscreenRenderer& renderer) {
    desktop::drawRunningScene(renderer);
}

// A returning player's game with a year of scores behind it, on a fixed day.
bool bootWithAYear(qbp_test::GameHarness& harness) {
    qbp_test::fixStatisticClock();
    if (!harness.boot()) return false;
    qbp_test::seedYearOfScores(20261224u);
    qbp_test::setChallenge(2500, 1000, 0);
    return true;
}

void BM_OpenStatisticsToFirstFrame(benchmark::State& state) {
    qbp_test::GameHarness harness(designScreen());
    engine::OffscreenRenderer renderer(kWidth, kHeight);
    if (!bootWithAYear(harness) || !harness.openScreen(SceneType::kSceneStatistic)) {
        state.SkipWithError("the statistics screen could not be opened");
        return;
    }
    // Its pictures decoded once, as after the first visit of a launch.
    draw(renderer);
    draw(renderer);
    for (auto _ : state) {
        harness.openScreen(SceneType::kSceneStatistic); // builds the screen and runs its first frame
        draw(renderer);
    }
    qbp_test::releaseStatisticClock();
}
BENCHMARK(BM_OpenStatisticsToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameStatisticsMonthFilling(benchmark::State& state) {
    qbp_test::GameHarness harness(designScreen());
    engine::OffscreenRenderer renderer(kWidth, kHeight);
    if (!bootWithAYear(harness) || !harness.openScreen(SceneType::kSceneStatistic)) {
        state.SkipWithError("the statistics screen could not be opened");
        return;
    }
    LayerStatistic* layer = harness.scene<SceneStatistic>()->getStatisticLayer();
    layer->getTabControl()->setSelectTab(1);
    harness.advance(1.0);
    draw(renderer);
    draw(renderer);
    int frame = 0;
    for (auto _ : state) {
        // The fill lasts 0.3 s (18 frames): restarted so that every frame measured moves the bars.
        // At rest the bars stand at their full heights.
        if (frame++ % 18 == 0 && state.range(0) == 1) layer->getMonthChart()->checkAndRunFillAction();
        harness.step();
        draw(renderer);
    }
    qbp_test::releaseStatisticClock();
}
BENCHMARK(BM_FrameStatisticsMonthFilling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameBoardIdle(benchmark::State& state) {
    qbp_test::GameHarness harness(designScreen());
    engine::OffscreenRenderer renderer(kWidth, kHeight);
    if (!harness.boot()) {
        state.SkipWithError("the game did not start");
        return;
    }
    harness.advance(1.5);
    draw(renderer);
    draw(renderer);
    for (auto _ : state) {
        harness.step();
        draw(renderer);
    }
}
BENCHMARK(BM_FrameBoardIdle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
