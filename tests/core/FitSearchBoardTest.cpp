#include "core/FitSearchBoard.h"

#include "GridPictures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace core {
namespace {

using test::viewOf;

// The fit search as the rule reads: every offset in row-major order over the board's limit box,
// tried with the drop test.
std::optional<GridPoint> firstFitByDropTest(const BoardView& board, BlockView block,
                                            OccupancyQuery query = {}) {
    block.isOnlyAvailableInHintAddition = false;
    for (int i = board.limits.bot.y; i <= board.limits.top.y; ++i)
        for (int j = board.limits.left.x; j <= board.limits.right.x; ++j) {
            const int dy = i - block.limits.bot.y;
            const int dx = j - block.limits.left.x;
            if (checkDropBlockAvailable(board, block, dy, dx, query)) return GridPoint{dx, dy};
        }
    return std::nullopt;
}

// Random boards of the given size with voids and cells, tried with every catalogue shape and
// random custom blocks; the prepared search must find exactly the offset the drop test finds first.
void expectSameAsDropTest(int rows, int cols, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> code(0, 9);
    for (int round = 0; round < 40; ++round) {
        TableMatrix board =
            *TableMatrix::createDefaultTableMatrix(static_cast<unsigned>(rows), static_cast<unsigned>(cols));
        const int fill = round % 8; // from nearly empty to nearly full
        for (int r = 1; r + 1 < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int roll = code(generator);
                board.set(r, c, roll == 0 ? CellCode{0} : roll <= fill ? CellCode{3} : CellCode{1});
            }
        const BoardView view = viewOf(board);
        const FitSearchBoard prepared(view);

        std::vector<TableMatrix> blocks;
        for (int type = kFirstBlockType; type <= kLastBlockType; ++type)
            blocks.push_back(
                *createTableMatrixForBlock(static_cast<BlockDefaulType>(type), kCellColor2, 0, 0, -1));
        for (int extra = 0; extra < 4; ++extra) { // scattered cells, gaps included
            TableMatrix block = *TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
            for (int k = 0; k < 4; ++k)
                block.set(code(generator) % 4, code(generator) % 8, 5);
            blocks.push_back(block);
        }
        for (const TableMatrix& matrix : blocks) {
            const BlockView block{&matrix, limitCoordinatesOf(matrix)};
            const std::optional<GridPoint> expected = firstFitByDropTest(view, block);
            ASSERT_EQ(prepared.findFirstFit(block), expected) << rows << "x" << cols << " round " << round;
            ASSERT_EQ(findFirstFit(view, block), expected);
        }
    }
}

TEST(FitSearchBoard, FindsTheOffsetTheDropTestFindsFirst) {
    expectSameAsDropTest(kFrameRows, kFrameColumns, 7u);
    expectSameAsDropTest(12, 20, 8u); // wider than the frame, still one word a row
    expectSameAsDropTest(40, 8, 9u);  // taller than the inline storage
    expectSameAsDropTest(6, 70, 10u); // wider than a word: cell by cell
}

TEST(FitSearchBoard, AsksTheQueryOncePerExistingPositionAndServesEveryBlock) {
    const TableMatrix board = test::boardFromPicture(
        {"########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"});
    int asked = 0;
    const auto onlyTopLeftFree = [&asked](int row, int col) {
        ++asked;
        return !(row == 12 && col == 1);
    };
    const FitSearchBoard prepared(viewOf(board), onlyTopLeftFree);
    EXPECT_EQ(asked, 36);
    const auto single = test::heldBlock(kBlockSingle);
    const auto pair = test::heldBlock(kBlockHorizontal2);
    EXPECT_EQ(prepared.findFirstFit(single.view()), (GridPoint{1, 12}));
    EXPECT_EQ(prepared.findFirstFit(pair.view()), std::nullopt);
    EXPECT_EQ(asked, 36);
    EXPECT_TRUE(prepared.accepts(12, 1));
    EXPECT_FALSE(prepared.accepts(12, 2));
    EXPECT_FALSE(prepared.accepts(-1, 0));
}

TEST(FitSearchBoard, BlockWithoutCellsFitsAtTheFirstOffsetAndNullBoardsAcceptNothing) {
    const TableMatrix board = test::boardFromPicture(std::vector<std::string>(8, "........"));
    const TableMatrix empty = *TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
    const BlockView none{&empty, {}};
    EXPECT_EQ(FitSearchBoard(viewOf(board)).findFirstFit(none), (GridPoint{0, 6}));
    EXPECT_EQ(FitSearchBoard(BoardView{}).findFirstFit(test::heldBlock(kBlockSingle).view()), std::nullopt);
}

} // namespace
} // namespace core
