// The seventeen block shapes, the default board, and the matrices made from them.
#pragma once

#include "core/CellTypes.h"
#include "core/TableMatrix.h"

#include <memory>
#include <string_view>
#include <vector>

namespace core {

// A shape as its rows from row 0 (the bottom row on screen) upward; in every row '1' marks a cell,
// from column 0 rightward.
using ShapeRows = std::vector<std::string_view>;

// The rows of `type`'s shape, or an empty list for a value that names no shape.
const ShapeRows& shapeRowsOf(BlockDefaulType type);

// The number of cells of `type`'s shape (its score when placed), 0 for a value that names no shape.
int shapeCellCount(BlockDefaulType type);

// A new 19 × 8 matrix holding `type`'s shape in `colour`, shape cell (r, c) at
// (r + rowOffset, c + colOffset); cells pushed outside the frame are dropped, so the shape is
// clipped rather than refused. Null for a value that names no shape. The last argument is unused.
std::unique_ptr<TableMatrix> createTableMatrixForBlock(BlockDefaulType type, CellColorType colour,
                                                       int rowOffset, int colOffset, int unused = -1);

// A new default board: 19 × 8, rows 6 to 13 empty positions (1) in all eight columns, the rest void (0).
std::unique_ptr<TableMatrix> createBoardMatrixForDefaultBoard();

inline constexpr int kDefaultBoardFirstRow = 6;
inline constexpr int kDefaultBoardLastRow = 13;

// A block's score: the number of its cells, codes of 1 or more.
int countBlockCells(const TableMatrix& block);

} // namespace core
