#include "core/BlockDraw.h"

#include "core/BlockShapes.h"
#include "core/NumberText.h"

namespace core {

bool passesScoreGate(BlockDefaulType type, std::int64_t runningScore) {
    switch (type) {
    case kBlockCornerUpRight:
        return runningScore > 800;
    case kBlockVertical3:
    case kBlockHorizontal2:
        return runningScore > 400;
    case kBlockHorizontal4:
        return false;
    case kBlockTeeDown:
        return runningScore > 700;
    case kBlockSkewHorizontal:
        return runningScore > 600;
    case kBlockSkewVertical:
        return runningScore >= 1001;
    default:
        return isBlockType(type);
    }
}

BlockDefaulType drawBlockType(std::int64_t runningScore, RangeDraw draw) {
    // Drawing again until a type passes gives each accepted type the same chance; at least ten
    // types pass at any score, so the loop ends with a fair generator.
    for (;;) {
        const auto type = static_cast<BlockDefaulType>(draw(kFirstBlockType, kLastBlockType));
        if (passesScoreGate(type, runningScore)) return type;
    }
}

CellColorType drawCellColor(RangeDraw draw) {
    const int colour = draw(kFirstCellColor, kLastCellColor);
    return isCellColor(colour) ? static_cast<CellColorType>(colour) : kCellColor1;
}

std::unique_ptr<TableMatrix> drawRandomBlock(std::int64_t runningScore, RangeDraw draw) {
    const BlockDefaulType type = drawBlockType(runningScore, draw);
    const CellColorType colour = drawCellColor(draw);
    return createTableMatrixForBlock(type, colour, 0, 0, -1);
}

std::int64_t readRunningScore(std::string_view text) {
    return readInteger(text);
}

} // namespace core
