// The table controller's two questions about the board: a drop (landing test, moving the cells,
// line detection, score, clearing, and the fit search over the blocks still held) and the check
// that follows a deal (the fit search over the three dealt blocks, their dimming and the finished
// mark). The game is a saved game restored on the headless driver (bench/support/SavedGameBench.h).
#include "bench/support/SavedGameBench.h"
#include "core/BlockShapes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Board rows 6 to 10 with one hole a row and no two holes side by side or one above the other, so no
// block of two cells or more fits there and a fit search has to try every position of them.
void fillWithScatteredHoles(core::TableMatrix& board) {
    const int holes[5] = {0, 2, 4, 6, 1};
    for (int row = 6; row <= 10; ++row)
        for (int col = 0; col < 8; ++col)
            if (col != holes[row - 6]) board.set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
}

// Only the table's own work is measured: the layer's save and the scene's score stay out.
void unbindTableCallbacks(TableCom& table) {
    table.setOnAllBlocksInBoard({});
    table.setOnOutOfMove({});
    table.setOnPlaceBlockInBoard({});
    table.setOnIncreaseScore({});
    table.setOnIncreaseScoreV2({});
    table.setOnTouchedBlock({});
    table.setOnTouchEndedBlock({});
}

// A 3 × 3 block dropped into the corner of rows 11 to 13 completes all three rows; the two blocks
// still held then fit only on the rows it cleared.
void BM_TableDropClearingThreeRows(benchmark::State& state) {
    auto board = core::createBoardMatrixForDefaultBoard();
    fillWithScatteredHoles(*board);
    for (int row = 11; row <= 13; ++row)
        for (int col = 3; col < 8; ++col)
            board->set(row, col, static_cast<core::CellCode>(2 + col % 6));
    qbp_bench::SavedGameBench game("table", *board,
                                   {core::kBlockSquare3, core::kBlockHorizontal5, core::kBlockSkewVertical});
    TableCom* table = game.table();
    unbindTableCallbacks(*table);
    const float cell = table->getCellSize().width;
    for (auto _ : state) {
        state.PauseTiming();
        game.restore();
        BlockCom* block = table->getBlocks()[0];
        const core::LimitCoordinates limits = block->getLimits();
        const engine::Vec2 landing{static_cast<float>(0 - limits.left.x) * cell,
                                   static_cast<float>(11 - limits.bot.y) * cell};
        state.ResumeTiming();
        table->onDropBlocks(block->getOwner(), landing);
    }
    if (table->getBoard()->existCellAt(11, 5)) state.SkipWithError("the drop did not clear its rows");
}
BENCHMARK(BM_TableDropClearingThreeRows);

// The check after a deal of three blocks of which none fits anywhere, as the classic layer runs it.
void BM_TableDealCheck(benchmark::State& state) {
    auto board = core::createBoardMatrixForDefaultBoard();
    fillWithScatteredHoles(*board);
    const int holes[3] = {3, 5, 7};
    for (int row = 11; row <= 13; ++row)
        for (int col = 0; col < 8; ++col)
            if (col != holes[row - 11]) board->set(row, col, static_cast<core::CellCode>(2 + col % 6));
    qbp_bench::SavedGameBench game("table", *board,
                                   {core::kBlockSquare3, core::kBlockHorizontal5, core::kBlockSkewVertical});
    TableCom* table = game.table();
    for (auto _ : state) {
        const std::vector<bool> fits = table->checkBlocksFit();
        table->showWhichBlocksFit(fits);
        game.layer()->storeFinishedWhenOutOfMoves(fits);
    }
}
BENCHMARK(BM_TableDealCheck);

} // namespace
