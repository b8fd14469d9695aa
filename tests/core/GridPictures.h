// Builds test grids from pictures drawn top row first, as they look on screen.
#pragma once

#include "core/BlockShapes.h"
#include "core/LimitCoordinates.h"
#include "core/PlacementRules.h"
#include "core/TableMatrix.h"

#include <memory>
#include <string>
#include <vector>

namespace core::test {

// A 19 × 8 board whose rows 13 (first line) down to 6 (last line) are drawn with
// '#' void, '.' empty and a digit k for a cell of colour k (board code k + 1); the rest is void.
inline TableMatrix boardFromPicture(const std::vector<std::string>& picture) {
    TableMatrix board = *TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
    for (std::size_t line = 0; line < picture.size(); ++line) {
        const int row = kDefaultBoardLastRow - static_cast<int>(line);
        for (std::size_t col = 0; col < picture[line].size(); ++col) {
            const char c = picture[line][col];
            const CellCode code = c == '#' ? 0 : c == '.' ? 1 : static_cast<CellCode>(c - '0' + 1);
            board.set(row, static_cast<int>(col), code);
        }
    }
    return board;
}

// A 19 × 8 block matrix drawn top row first with its bottom line on row 0; '1'..'6' are cells.
inline TableMatrix blockFromPicture(const std::vector<std::string>& picture) {
    TableMatrix block = *TableMatrix::createDefaultTableMatrix(kFrameRows, kFrameColumns);
    for (std::size_t line = 0; line < picture.size(); ++line) {
        const int row = static_cast<int>(picture.size() - 1 - line);
        for (std::size_t col = 0; col < picture[line].size(); ++col)
            if (picture[line][col] != '.')
                block.set(row, static_cast<int>(col), static_cast<CellCode>(picture[line][col] - '0'));
    }
    return block;
}

// A block of a catalogue shape in colour 1, ready for the rules.
struct HeldBlock {
    std::unique_ptr<TableMatrix> matrix;
    BlockView view() const { return {matrix.get(), limitCoordinatesOf(*matrix)}; }
};

inline HeldBlock heldBlock(BlockDefaulType type) {
    return {createTableMatrixForBlock(type, kCellColor1, 0, 0, -1)};
}

inline BoardView viewOf(const TableMatrix& board) {
    return {&board, limitCoordinatesOf(board)};
}

} // namespace core::test
