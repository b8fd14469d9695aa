// Cost of a frame with a popup over the board, beside the plain board frame, headless, drawn by the
// software renderer at the design resolution (640 × 1136 pixels, one per unit). The popup frames add
// the dark layer over the whole window and the popup's panel, buttons and labels; they should stay
// within one and a half times the plain frame.
#include "desktop/FrameCapture.h"
#include "engine/render/Label.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "popups/PopupWatchVideo.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

qbp_test::HarnessOptions designScreen() {
    qbp_test::HarnessOptions options;
    options.screenPixels = {640, 1136};
    return options;
}

// Boots into a new game, lets `open` put a popup up (or nothing), waits for its animations (and the
// board's slide-out before the summary) to end, then measures one drawn frame an iteration.
void popupFrame(benchmark::State& state, const std::function<bool(SceneGameplay&)>& open) {
    qbp_test::GameHarness harness(designScreen());
    if (!harness.boot()) {
        state.SkipWithError("the game did not start");
        return;
    }
    harness.advance(1.5);
    SceneGameplay* scene = harness.scene<SceneGameplay>();
    if (scene == nullptr || !open(*scene)) {
        state.SkipWithError("the popup is not there");
        return;
    }
    harness.advance(3.0);
    desktop::FrameCapture capture(640, 1136);
    capture.draw(); // every texture decoded before the timing starts
    for (auto _ : state) {
        harness.step();
        capture.draw();
    }
}

void BM_BoardFrame(benchmark::State& state) {
    popupFrame(state, [](SceneGameplay&) { return true; });
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BoardFrameWithPausePopup(benchmark::State& state) {
    popupFrame(state, [](SceneGameplay& scene) {
        scene.showPopupPause();
        return scene.getPopupPause() != nullptr && scene.getPopupPause()->isVisible();
    });
}
BENCHMARK(BM_BoardFrameWithPausePopup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The continue offer: text labels over the dark layer, the countdown label changing every second.
void BM_BoardFrameWithContinueOffer(benchmark::State& state) {
    popupFrame(state, [](SceneGameplay& scene) {
        PopupWatchVideo* offer = scene.getPopupWatchVideo();
        if (offer == nullptr) return false;
        offer->prepareAndShow([] {}, [] {});
        // The countdown would close the offer after five seconds; the frames measured keep it up.
        if (offer->getCountdownLabel() != nullptr) offer->getCountdownLabel()->unscheduleAllCallbacks();
        return offer->isVisible();
    });
}
BENCHMARK(BM_BoardFrameWithContinueOffer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game-over summary: a full-window picture of its own over the slid-out board.
void BM_BoardFrameWithSummary(benchmark::State& state) {
    popupFrame(state, [](SceneGameplay& scene) {
        scene.eventGameOver(nullptr);
        return true;
    });
}
BENCHMARK(BM_BoardFrameWithSummary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
