// The table's work while a block is dragged and dropped, on a nearly full 8 × 8 board: the preview
// that runs whenever the dragged block enters another cell (landing test, line detection and
// recolouring), the fit search over the three held blocks that follows every drop and every deal,
// and one whole deal of three blocks. The game is a saved game restored on the headless driver
// (bench/support/SavedGameBench.h).
#include "bench/support/SavedGameBench.h"
#include "core/BlockShapes.h"

#include <benchmark/benchmark.h>

namespace {

// A running classic game whose board has one hole in every row and column, so that no block of two
// cells fits and the fit search must try every position; its deal's animations have run out.
class Game : public qbp_bench::SavedGameBench {
public:
    Game()
        : SavedGameBench("board", *scatteredHoles(),
                         {core::kBlockSquare3, core::kBlockHorizontal5, core::kBlockSkewVertical}) {
        advance(0.5);
    }

private:
    static std::unique_ptr<core::TableMatrix> scatteredHoles() {
        auto board = core::createBoardMatrixForDefaultBoard();
        const int holes[8] = {0, 2, 4, 6, 1, 3, 5, 7};
        for (int row = 6; row <= 13; ++row)
            for (int col = 0; col < 8; ++col)
                if (col != holes[row - 6])
                    board->set(row, col, static_cast<core::CellCode>(2 + (row + col) % 6));
        return board;
    }
};

// The preview as the dragged 3 × 3 block crosses the board cell by cell.
void BM_BoardDragPreviewPerCell(benchmark::State& state) {
    Game game;
    TableCom* table = game.table();
    BlockCom* block = table->getBlocks()[0];
    engine::Node* node = block->getOwner();
    const float cell = table->getCellSize().width;
    int step = 0;
    for (auto _ : state) {
        const int dx = step % 8;
        const int dy = 4 + (step / 8) % 10;
        ++step;
        node->setPosition(engine::Vec2{dx * cell, dy * cell});
        table->onDragBlocks(node, engine::Vec2{cell, 0});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardDragPreviewPerCell);

// The fit search over the three held blocks when none of them fits anywhere.
void BM_BoardOutOfMoveCheck(benchmark::State& state) {
    Game game;
    TableCom* table = game.table();
    for (auto _ : state)
        benchmark::DoNotOptimize(table->checkOutOfMove());
}
BENCHMARK(BM_BoardOutOfMoveCheck);

// A whole deal of three random blocks: rebuilding their cells and shadows, the fit search, the save.
void BM_BoardDealThreeBlocks(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.layer()->push3BlockToTable({});
        state.PauseTiming();
        game.step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardDealThreeBlocks);

} // namespace
