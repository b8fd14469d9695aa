#include "board/ClearPreview.h"

core::CellColorType clearPreviewColour(core::CellColorType style, core::CellColorType dealt) {
    switch (style) {
    case core::kCellColor1:
        return core::kCellColor5; // sunflower yellow: royal blue
    case core::kCellColor2:
        return core::kCellColor6; // spring green: plum purple
    case core::kCellColor3:
        return core::kCellColor5; // orange: royal blue
    case core::kCellColor4:
        return core::kCellColor1; // raspberry red: sunflower yellow
    case core::kCellColor5:
        return core::kCellColor1; // royal blue: sunflower yellow
    case core::kCellColor6:
        return core::kCellColor1; // plum purple: sunflower yellow
    default:
        return dealt;
    }
}
