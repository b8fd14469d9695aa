// Speed of the gameplay screen, headless, drawn by the software renderer at the design resolution
// (640 × 1136 pixels, one per unit). Each scene is measured three times:
//   FrameDuring<Scene>       one frame as the game makes it: the game's update, the scene graph's
//                            drawing and the renderer's work on top of SDL's;
//   CachedReplay<Scene>      the same frames' SDL calls (clears, clips, triangles and copies),
//                            recorded once and sent to SDL again through a still-frame cache of
//                            their own, which copies the leading calls drawn as in the frame before
//                            from its picture as the renderer does: the limit the engine can
//                            approach;
//   BaselineRawReplay<Scene> the same calls sent straight to SDL, each frame whole, as drawing it
//                            from nothing takes: a baseline, not a limit (the game's frames copy
//                            their still part, so they can cost less than it).
// The scenes: a block dragged over the board with its landing preview (Drag), four rows cleared at
// once and their 32 cells flying off (LineClear), the board greying at game over (Greying), the
// pause menu rising over the board with its dark layer (PauseOpening) and standing over it
// (PausePopup), and the month chart of the statistics screen filling its 30 bars (ChartFilling)
// and standing full (Chart).
// Every texture is decoded and uploaded before a timed region starts. UpdateDuringDrag is the
// game's own share of a drag frame (no drawing); StartupToFirstFrame the start of the game.
#include "desktop/FrameCapture.h"
#include "board/BlockCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/DrawList.h"
#include "engine/render/StillFrameCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "progress/MonthChart.h"
#include "storage/StatisticData.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

qbp_test::HarnessOptions designScreen() {
    qbp_test::HarnessOptions options;
    options.screenPixels = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    // Out of moves goes straight to the greying.
    options.rewardVideo = RewardVideoMode::NotLoaded;
    return options;
}

TableCom* tableOf(qbp_test::GameHarness& harness) {
    return harness.scene<SceneGameplay>()->getGameLayer()->getTable();
}

// Draws the running scene as the headless window shows it.
void draw(engine::OffscreenRenderer& renderer) {
    desktop::drawRunningScene(renderer);
}

// Decodes and uploads what the next frame draws, and lets the software renderer make its scaled
// copies (on a size's second frame), outside any timed region.
void warmUp(engine::OffscreenRenderer& renderer) {
    draw(renderer);
    draw(renderer);
}

// One scene: how to bring the game there, how many frames show it, and the input of each frame.
struct Scene {
    std::function<bool(qbp_test::GameHarness&)> prepare;
    int frames = 0;
    std::function<void(qbp_test::GameHarness&, int frame)> input;
};

// A block held over the board and moved one cell to and fro on every frame, so the landing
// preview and the lines it would clear are worked out and drawn anew each time.
Scene dragScene() {
    Scene scene;
    scene.prepare = [](qbp_test::GameHarness& harness) {
        harness.boot();
        harness.advance(1.5);
        TableCom* table = tableOf(harness);
        BlockCom* block = table->getBlocks().front();
        const engine::Vec2 slot = table->getHolderNode()->convertToWorldSpace(
            block->getStartPosOwner() + block->getRenderer()->getPosition());
        harness.touchDown(slot);
        harness.advance(0.2);
        return table->getDraggedNode() != nullptr;
    };
    scene.frames = 1 << 30; // the drag goes on as long as the benchmark runs
    scene.input = [](qbp_test::GameHarness& harness, int frame) {
        const float cell = tableOf(harness)->getCellSize().width;
        harness.touchMove(engine::Vec2{320, 400} + engine::Vec2{frame % 2 == 0 ? cell : 0.0f, 0});
    };
    return scene;
}

// Stores a saved game and boots it, then lets the bot make its one move.
bool bootAndPlayOneMove(qbp_test::GameHarness& harness, const core::TableMatrix& board,
                        const std::array<const core::TableMatrix*, 3>& blocks) {
    harness.startEngine();
    harness.storeSavedGame(board, blocks);
    harness.boot();
    harness.advance(1.5);
    const bool moved = harness.botPlays(1, 10.0);
    harness.step();
    return moved;
}

// A saved game whose four bottom rows are full but for their right-hand cell, and a four-cell bar
// that fills them: the drop clears four rows, and the frames measured are those of the 32 cells
// flying off (1.1 s).
Scene lineClearScene() {
    Scene scene;
    scene.prepare = [](qbp_test::GameHarness& harness) {
        auto board = core::createBoardMatrixForDefaultBoard();
        for (int row = core::kDefaultBoardFirstRow; row < core::kDefaultBoardFirstRow + 4; ++row) {
            for (int col = 0; col < 7; ++col)
                board->set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
        }
        auto bar = static_cast<core::BlockDefaulType>(2);
        for (int type = 2; type <= 18; ++type) {
            const auto& rows = core::shapeRowsOf(static_cast<core::BlockDefaulType>(type));
            if (rows.size() == 4 && rows.front().size() == 1) bar = static_cast<core::BlockDefaulType>(type);
        }
        auto block = core::createTableMatrixForBlock(bar, static_cast<core::CellColorType>(3), 0, 0);
        if (!bootAndPlayOneMove(harness, *board, {block.get(), nullptr, nullptr})) return false;
        return harness.scene<SceneGameplay>()->getHud()->getCurrentScore() >= 40;
    };
    scene.frames = 60;
    return scene;
}

// A board with two holes in every row and column, no two touching, and a single cell that the bot
// drops into one of them: nothing clears, the two blocks left fit nowhere, and the board greys for
// 1.5 s.
Scene greyingScene() {
    Scene scene;
    scene.prepare = [](qbp_test::GameHarness& harness) {
        const std::array<const char*, 8> art = {".111.111", "111.111.", "11.111.1", "1.111.11",
                                                ".111.111", "111.111.", "11.111.1", "1.111.11"};
        auto board = core::createBoardMatrixForDefaultBoard();
        for (int i = 0; i < 8; ++i) {
            const int row = core::kDefaultBoardFirstRow + 7 - i;
            for (int col = 0; col < 8; ++col) {
                if (art[static_cast<size_t>(i)][col] == '1')
                    board->set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
            }
        }
        auto single = core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor3, 0, 0);
        auto square = core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor4, 0, 0);
        auto pair = core::createTableMatrixForBlock(core::kBlockVertical2, core::kCellColor5, 0, 0);
        if (!bootAndPlayOneMove(harness, *board, {single.get(), square.get(), pair.get()})) return false;
        return harness.scene<SceneGameplay>()->getGameLayer()->isGraying();
    };
    scene.frames = 85;
    return scene;
}

// The pause menu opened over a new game: the frames of its rise (0.5 s) with the dark layer fading
// in, or (`atRest`) the menu standing over the board.
Scene pauseScene(bool atRest) {
    Scene scene;
    scene.prepare = [atRest](qbp_test::GameHarness& harness) {
        harness.boot();
        harness.advance(1.5);
        auto* gameplay = harness.scene<SceneGameplay>();
        if (gameplay == nullptr) return false;
        gameplay->showPopupPause();
        if (atRest) harness.advance(3.0);
        return gameplay->getPopupPause() != nullptr && gameplay->getPopupPause()->isVisible();
    };
    scene.frames = atRest ? 1 << 30 : 30;
    return scene;
}

// The month chart over the game's background: 30 days of seeded scores, its bars filling from
// empty (0.3 s), or (`atRest`) standing full.
Scene chartScene(bool atRest) {
    Scene scene;
    scene.prepare = [atRest](qbp_test::GameHarness& harness) {
        harness.startScreen();
        engine::Scene* screen = engine::Scene::create();
        const engine::Size size = engine::Director::getInstance().getWinSize();
        if (engine::Sprite* background = Util::createSprite("bg_game.png")) {
            background->setPosition(size.width / 2, size.height / 2);
            screen->addChild(background);
        }
        storage::DaySeries days;
        std::uint32_t seed = 7;
        for (int day = 1; day <= 30; ++day) {
            seed = seed * 1664525u + 1013904223u;
            days.emplace_back(storage::StatisticData::getStringFromYearDateMonth(126, 11, day),
                              static_cast<std::int64_t>(200 + seed % 3000));
        }
        MonthChart* chart = MonthChart::create(days);
        if (chart == nullptr) return false;
        chart->setPosition(size.width / 2, size.height / 2 - 150.0f);
        screen->addChild(chart);
        engine::Director::getInstance().runWithScene(screen);
        harness.step();
        chart->checkAndRunFillAction();
        if (atRest) harness.advance(1.0);
        return true;
    };
    scene.frames = atRest ? 1 << 30 : 18;
    return scene;
}

// One timed frame of the game: input, update, drawing. Kept out of line so that a profiler can
// count it alone (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*gameFrame*').
[[gnu::noinline]] void gameFrame(qbp_test::GameHarness& harness, engine::OffscreenRenderer& renderer,
                                 const Scene& scene, int frame) {
    if (scene.input) scene.input(harness, frame);
    harness.step();
    draw(renderer);
}

// Frames of `scene` as the game makes them; the game is brought there again (untimed) whenever
// the scene's frames run out.
void frameBenchmark(benchmark::State& state, const Scene& scene) {
    qbp_test::GameHarness harness(designScreen());
    engine::OffscreenRenderer renderer(kWidth, kHeight);
    int frame = scene.frames;
    for (auto _ : state) {
        if (frame == scene.frames) {
            state.PauseTiming();
            if (!scene.prepare(harness)) {
                state.SkipWithError("the scene could not be set up");
                return;
            }
            warmUp(renderer);
            frame = 0;
            state.ResumeTiming();
        }
        gameFrame(harness, renderer, scene, frame);
        ++frame;
    }
}

// The SDL calls of the scene's frames (at most `recorded` of them), sent again to SDL in turn:
// straight (DrawList::replayFrame is what a profiler counts), or `cached` through a still-frame
// cache of their own (DrawList::replayFrameCached).
void replayBenchmark(benchmark::State& state, const Scene& scene, int recorded, bool cached) {
    qbp_test::GameHarness harness(designScreen());
    engine::OffscreenRenderer renderer(kWidth, kHeight);
    if (!scene.prepare(harness)) {
        state.SkipWithError("the scene could not be set up");
        return;
    }
    warmUp(renderer);
    engine::DrawList list;
    renderer.setDrawList(&list);
    const int frames = std::min(scene.frames, recorded);
    for (int frame = 0; frame < frames; ++frame) {
        if (scene.input) scene.input(harness, frame);
        harness.step();
        draw(renderer);
    }
    renderer.setDrawList(nullptr);
    int width = 0;
    int height = 0;
    renderer.getOutputSize(width, height);
    engine::StillFrameCache still; // goes before the renderer
    engine::DrawFrame scratch;
    int frame = 0;
    for (auto _ : state) {
        if (cached)
            list.replayFrameCached(renderer.getSdlRenderer(), frame, still, width, height,
                                   renderer.getOutputFormat(), scratch);
        else
            list.replayFrame(renderer.getSdlRenderer(), frame);
        frame = (frame + 1) % list.getFrameCount();
    }
    state.counters["frames"] = list.getFrameCount();
}

void BM_FrameDuringDrag(benchmark::State& state) {
    frameBenchmark(state, dragScene());
}
BENCHMARK(BM_FrameDuringDrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayDrag(benchmark::State& state) {
    replayBenchmark(state, dragScene(), 2, true);
}
BENCHMARK(BM_CachedReplayDrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayDrag(benchmark::State& state) {
    replayBenchmark(state, dragScene(), 2, false);
}
BENCHMARK(BM_BaselineRawReplayDrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameDuringLineClear(benchmark::State& state) {
    frameBenchmark(state, lineClearScene());
}
BENCHMARK(BM_FrameDuringLineClear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayLineClear(benchmark::State& state) {
    replayBenchmark(state, lineClearScene(), 60, true);
}
BENCHMARK(BM_CachedReplayLineClear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayLineClear(benchmark::State& state) {
    replayBenchmark(state, lineClearScene(), 60, false);
}
BENCHMARK(BM_BaselineRawReplayLineClear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameDuringGreying(benchmark::State& state) {
    frameBenchmark(state, greyingScene());
}
BENCHMARK(BM_FrameDuringGreying)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayGreying(benchmark::State& state) {
    replayBenchmark(state, greyingScene(), 85, true);
}
BENCHMARK(BM_CachedReplayGreying)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayGreying(benchmark::State& state) {
    replayBenchmark(state, greyingScene(), 85, false);
}
BENCHMARK(BM_BaselineRawReplayGreying)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameDuringPauseOpening(benchmark::State& state) {
    frameBenchmark(state, pauseScene(false));
}
BENCHMARK(BM_FrameDuringPauseOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayPauseOpening(benchmark::State& state) {
    replayBenchmark(state, pauseScene(false), 30, true);
}
BENCHMARK(BM_CachedReplayPauseOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayPauseOpening(benchmark::State& state) {
    replayBenchmark(state, pauseScene(false), 30, false);
}
BENCHMARK(BM_BaselineRawReplayPauseOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameWithPausePopup(benchmark::State& state) {
    frameBenchmark(state, pauseScene(true));
}
BENCHMARK(BM_FrameWithPausePopup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayPausePopup(benchmark::State& state) {
    replayBenchmark(state, pauseScene(true), 2, true);
}
BENCHMARK(BM_CachedReplayPausePopup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayPausePopup(benchmark::State& state) {
    replayBenchmark(state, pauseScene(true), 2, false);
}
BENCHMARK(BM_BaselineRawReplayPausePopup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameDuringChartFilling(benchmark::State& state) {
    frameBenchmark(state, chartScene(false));
}
BENCHMARK(BM_FrameDuringChartFilling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayChartFilling(benchmark::State& state) {
    replayBenchmark(state, chartScene(false), 18, true);
}
BENCHMARK(BM_CachedReplayChartFilling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayChartFilling(benchmark::State& state) {
    replayBenchmark(state, chartScene(false), 18, false);
}
BENCHMARK(BM_BaselineRawReplayChartFilling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameWithChart(benchmark::State& state) {
    frameBenchmark(state, chartScene(true));
}
BENCHMARK(BM_FrameWithChart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedReplayChart(benchmark::State& state) {
    replayBenchmark(state, chartScene(true), 2, true);
}
BENCHMARK(BM_CachedReplayChart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BaselineRawReplayChart(benchmark::State& state) {
    replayBenchmark(state, chartScene(true), 2, false);
}
BENCHMARK(BM_BaselineRawReplayChart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same drag frames without drawing: what the game itself costs, apart from the rasteriser.
void BM_GameplayUpdateDuringDrag(benchmark::State& state) {
    qbp_test::GameHarness harness(designScreen());
    const Scene scene = dragScene();
    if (!scene.prepare(harness)) {
        state.SkipWithError("the block was not picked up");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        scene.input(harness, frame++);
        harness.step();
    }
}
BENCHMARK(BM_GameplayUpdateDuringDrag)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// From nothing loaded to the first frame on screen, the loading bar's, in this process: the sheets
// and textures are dropped before each start, so every start reads and decodes them again (this
// figure is about decoding). bench/startup.sh times whole processes against a bare SDL program instead.
void BM_StartupToFirstFrame(benchmark::State& state) {
    qbp_test::HarnessOptions options = designScreen();
    options.returningPlayer = false; // boot() returns on the launch's first screen
    qbp_test::GameHarness harness(options);
    for (auto _ : state) {
        state.PauseTiming();
        harness.shutdown();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
        harness.boot();
        engine::OffscreenRenderer renderer(kWidth, kHeight);
        harness.step();
        draw(renderer);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
