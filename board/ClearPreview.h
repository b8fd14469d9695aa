// The colour of the clear preview: the lines a drop would clear are shown in another cell colour
// while the block is dragged over its landing place.
#pragma once

#include "core/CellTypes.h"

// While every cell shows one block style, `style`, the preview uses one fixed colour of the six that
// reads clearly against that style on the board, the same for every block: a light style lights up
// dark, a dark style light. Without a style (`kCellColorNone`, the cells keep their mixed dealt
// colours) the block's own dealt colour, `dealt`, is used.
core::CellColorType clearPreviewColour(core::CellColorType style, core::CellColorType dealt);
