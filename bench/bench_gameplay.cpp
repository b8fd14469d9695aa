// Speed of the gameplay screen, headless, drawn by the software renderer at the design resolution
// (640 × 1136 pixels, one per unit): a frame while a block is dragged over the board with its
// preview, a frame while cleared lines fly off, and start-up to the first drawn frame.
#include "app/GameApp.h"
#include "board/BlockCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "desktop/AutoPlayer.h"
#include "desktop/FrameCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

qbp_test::HarnessOptions designScreen() {
    qbp_test::HarnessOptions options;
    options.screenPixels = {640, 1136};
    return options;
}

TableCom* tableOf(qbp_test::GameHarness& harness) {
    return harness.scene<SceneGameplay>()->getGameLayer()->getTable();
}

void frame(qbp_test::GameHarness& harness, desktop::FrameCapture& capture) {
    harness.step();
    capture.draw();
}

// A block held over the board and moved one cell to and fro on every frame, so the landing
// preview and the lines it would clear are worked out and drawn anew each time.
void dragBenchmark(benchmark::State& state, bool draw) {
    qbp_test::GameHarness harness(designScreen());
    harness.boot();
    harness.advance(1.5);
    desktop::FrameCapture capture(640, 1136);
    TableCom* table = tableOf(harness);
    BlockCom* block = table->getBlocks().front();
    const engine::Vec2 slot = table->getHolderNode()->convertToWorldSpace(
        block->getStartPosOwner() + block->getRenderer()->getPosition());
    harness.touchDown(slot);
    harness.advance(0.2);
    if (table->getDraggedNode() == nullptr) {
        state.SkipWithError("the block was not picked up");
        return;
    }
    const engine::Vec2 over{320, 400};
    const float cell = table->getCellSize().width;
    bool right = false;
    for (auto _ : state) {
        harness.touchMove(over + engine::Vec2{right ? cell : 0.0f, 0});
        right = !right;
        if (draw) {
            frame(harness, capture);
        } else {
            harness.step();
        }
    }
    harness.touchUp(over);
}

void BM_GameplayFrameDuringDrag(benchmark::State& state) {
    dragBenchmark(state, true);
}
BENCHMARK(BM_GameplayFrameDuringDrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frames without drawing: what the game itself costs, apart from the rasteriser.
void BM_GameplayUpdateDuringDrag(benchmark::State& state) {
    dragBenchmark(state, false);
}
BENCHMARK(BM_GameplayUpdateDuringDrag)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A saved game whose four bottom rows are full but for their right-hand cell, and a four-cell bar
// that fills them: the drop clears four rows, and the frames measured are those of the 32 cells
// flying off.
void prepareLineClear(qbp_test::GameHarness& harness) {
    harness.startEngine();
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
    auto* settings = storage::UserDefaultEnc::getInstance();
    settings->setStringForKey("key_board_game", core::TableMatrix::convertMatrixToString(board->getRows()));
    settings->setStringForKey("key_board_block_0",
                              core::TableMatrix::convertMatrixToString(block->getRows()));
    settings->setStringForKey("key_board_block_1", "");
    settings->setStringForKey("key_board_block_2", "");
    settings->setBoolForKey("key_finish_classic_game", false);
    settings->storingAllStringMap();
    harness.boot();
    harness.advance(1.5);
    harness.botPlays(1, 10.0);
    harness.step();
}

// Whether the drop of prepareLineClear cleared its rows.
bool linesAreFlying(qbp_test::GameHarness& harness) {
    return harness.scene<SceneGameplay>()->getHud()->getCurrentScore() >= 40;
}

void BM_GameplayFrameDuringLineClear(benchmark::State& state) {
    qbp_test::GameHarness harness(designScreen());
    desktop::FrameCapture capture(640, 1136);
    constexpr int kClearFrames = 60; // the cells fly for 1.1 s
    int framesLeft = 0;
    for (auto _ : state) {
        if (framesLeft == 0) {
            state.PauseTiming();
            prepareLineClear(harness);
            if (!linesAreFlying(harness)) {
                state.SkipWithError("the prepared drop cleared nothing");
                return;
            }
            framesLeft = kClearFrames;
            state.ResumeTiming();
        }
        frame(harness, capture);
        --framesLeft;
    }
}
BENCHMARK(BM_GameplayFrameDuringLineClear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From nothing loaded to the first frame of the game on screen: the sheets and textures are
// dropped before each start, so every start reads and decodes them again.
void BM_StartupToFirstFrame(benchmark::State& state) {
    qbp_test::GameHarness harness(designScreen());
    for (auto _ : state) {
        state.PauseTiming();
        harness.shutdown();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
        harness.boot();
        desktop::FrameCapture capture(640, 1136);
        frame(harness, capture);
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
