#include "gameplay/TutorialBoards.h"

#include "core/BlockShapes.h"

#include <initializer_list>

namespace tutorial {
namespace {

void fill(core::TableMatrix& board, std::initializer_list<int> rows, std::initializer_list<int> columns,
          const std::function<std::int16_t()>& code) {
    for (int row : rows) {
        for (int column : columns)
            board.set(row, column, code());
    }
}

} // namespace

std::unique_ptr<core::TableMatrix> makeStepBoard(TutorialStep step, const ColourDraw& colour) {
    auto board = core::createBoardMatrixForDefaultBoard();
    // Every filled position draws its own colour: board code = colour + 1.
    auto code = [&colour] { return core::boardCodeForColor(static_cast<core::CellColorType>(colour())); };
    if (step == kTutorialStepFirst) {
        // Row 9 stays open across columns 3–6: the bar laid there completes those four columns.
        fill(*board, {6, 7, 8, 10, 11, 12, 13}, {3, 4, 5, 6}, code);
    } else if (step == kTutorialStepSecond) {
        // Column 4 stays open across rows 8–11: the bar stood there completes those four rows.
        fill(*board, {8, 9, 10, 11}, {0, 1, 2, 3, 5, 6, 7}, code);
    }
    return board;
}

int keySlot(TutorialStep step) {
    return step == kTutorialStepSecond ? 0 : 1;
}

core::BlockDefaulType keyShape(TutorialStep step) {
    return step == kTutorialStepSecond ? core::kBlockVertical4 : core::kBlockHorizontal4;
}

KeyPlace keyPlace(TutorialStep step) {
    return step == kTutorialStepSecond ? KeyPlace{4, 8} : KeyPlace{3, 9};
}

std::unique_ptr<core::TableMatrix> makeFinishBoard() {
    auto board = core::createBoardMatrixForDefaultBoard();
    const auto colourOne = [] { return core::boardCodeForColor(core::kCellColor1); };
    fill(*board, {6, 7, 8, 11, 12, 13}, {4, 5}, colourOne);
    fill(*board, {9, 10}, {0, 1, 2, 3, 6, 7}, colourOne);
    return board;
}

} // namespace tutorial
