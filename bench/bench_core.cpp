// Speed of the puzzle rules: the fit search that runs for all three held blocks after every drop and
// deal, the line detection of a drop, and the saved-game text of a board.
#include "core/BlockShapes.h"
#include "core/FitSearchBoard.h"
#include "core/LimitCoordinates.h"
#include "core/PlacementRules.h"
#include "core/TableMatrix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace core;

// A default board with `filled` of its 64 positions holding a cell, chosen by a fixed seed.
TableMatrix boardWithCells(int filled) {
    TableMatrix board = *createBoardMatrixForDefaultBoard();
    std::vector<int> positions(64);
    for (int i = 0; i < 64; ++i)
        positions[static_cast<std::size_t>(i)] = i;
    std::mt19937 generator(2024u);
    std::shuffle(positions.begin(), positions.end(), generator);
    for (int i = 0; i < filled; ++i) {
        const int p = positions[static_cast<std::size_t>(i)];
        board.set(kDefaultBoardFirstRow + p / 8, p % 8, boardCodeForColor(kCellColor2));
    }
    return board;
}

struct Hand {
    std::array<std::unique_ptr<TableMatrix>, 3> matrices;
    std::array<BlockView, 3> views;
};

Hand handOf(BlockDefaulType a, BlockDefaulType b, BlockDefaulType c) {
    Hand hand;
    const std::array<BlockDefaulType, 3> types{a, b, c};
    for (std::size_t i = 0; i < 3; ++i) {
        hand.matrices[i] = createTableMatrixForBlock(types[i], kCellColor1, 0, 0, -1);
        hand.views[i] = {hand.matrices[i].get(), limitCoordinatesOf(*hand.matrices[i])};
    }
    return hand;
}

// The fit search for a hand of three blocks on a board with state.range(0) cells already placed:
// one reading of the board serving all three blocks (FitSearchBoard), and three separate calls of
// checkBlockCanPlaceInBoard. With state.range(1) set, occupancy is asked through a callable as the
// table controller asks its board; otherwise the board's codes answer.
void fitSearch(benchmark::State& state, bool prepared) {
    const TableMatrix board = boardWithCells(static_cast<int>(state.range(0)));
    const BoardView view{&board, limitCoordinatesOf(board)};
    const Hand hand = handOf(kBlockSquare3, kBlockHorizontal5, kBlockSkewVertical);
    const auto cellAt = [&board](int row, int col) {
        return board.getRows()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] >= 2;
    };
    const OccupancyQuery query = state.range(1) != 0 ? OccupancyQuery(cellAt) : OccupancyQuery();
    for (auto _ : state) {
        int fitting = 0;
        if (prepared) {
            const FitSearchBoard search(view, query);
            for (const BlockView& block : hand.views)
                fitting += search.findFirstFit(block).has_value();
        } else {
            for (const BlockView& block : hand.views)
                fitting += checkBlockCanPlaceInBoard(view, block, false, query);
        }
        benchmark::DoNotOptimize(fitting);
    }
}

void BM_FitSearchThreeBlocks(benchmark::State& state) {
    fitSearch(state, true);
}
void BM_FitSearchThreeSeparateCalls(benchmark::State& state) {
    fitSearch(state, false);
}

BENCHMARK(BM_FitSearchThreeBlocks)
    ->ArgsProduct({{0, 16, 32, 48, 56, 63}, {0, 1}})
    ->ArgNames({"cells", "query"});
BENCHMARK(BM_FitSearchThreeSeparateCalls)->ArgsProduct({{0, 32, 63}, {0, 1}})->ArgNames({"cells", "query"});

// The line detection of one drop: a 3 × 3 square completing three rows and three columns, and one
// completing nothing.
void BM_LineDetection(benchmark::State& state) {
    TableMatrix board = *createBoardMatrixForDefaultBoard();
    if (state.range(0) == 1) {
        for (int row = 6; row <= 13; ++row)
            for (int col = 0; col < 8; ++col)
                if ((row <= 8) != (col <= 2)) board.set(row, col, 3);
    }
    const BoardView view{&board, limitCoordinatesOf(board)};
    const Hand hand = handOf(kBlockSquare3, kBlockSingle, kBlockSingle);
    for (auto _ : state) {
        ClearedLines lines = findClearedLines(view, hand.views[0], {0, 6});
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(state.range(0) == 1 ? "six lines" : "no line");
}
BENCHMARK(BM_LineDetection)->Arg(0)->Arg(1);

// Encoding a board as saved-game text and decoding it again.
void BM_EncodeDecodeBoard(benchmark::State& state) {
    const TableMatrix board = boardWithCells(40);
    for (auto _ : state) {
        const std::string text = TableMatrix::convertMatrixToString(board.getRows());
        MatrixRows rows = TableMatrix::convertStringToMatrix(text);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_EncodeDecodeBoard);

} // namespace
