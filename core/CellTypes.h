// The codes that name cell colours and block shapes, shared by every layer of the game.
#pragma once

#include <cstdint>

namespace core {

// A cell colour, which is also a block style. 0 is "none" (and, used as an override, "no override").
// A cell of colour k is drawn with the sprite frame "block_<k - 1>".
enum CellColorType : std::int32_t {
    kCellColorNone = 0,
    kCellColor1 = 1,
    kCellColor2 = 2,
    kCellColor3 = 3,
    kCellColor4 = 4,
    kCellColor5 = 5,
    kCellColor6 = 6,
};

inline constexpr int kFirstCellColor = kCellColor1;
inline constexpr int kLastCellColor = kCellColor6;

// True for the six drawable colours 1 to 6.
constexpr bool isCellColor(int value) {
    return value >= kFirstCellColor && value <= kLastCellColor;
}

// A block shape of the catalogue (see BlockShapes.h). 0, 1 and every value above 18 name no shape.
// The names describe the shape as seen on screen.
enum BlockDefaulType : std::int32_t {
    kBlockNone = 0,
    kBlockHookUpLeft = 2,       // 100 / 111
    kBlockCornerUpLeft = 3,     // 11 / 10
    kBlockCornerUpRight = 4,    // 11 / 01
    kBlockBigCornerUpRight = 5, // 111 / 001 / 001
    kBlockSingle = 6,           // 1
    kBlockVertical2 = 7,        // a column of two
    kBlockVertical3 = 8,        // a column of three
    kBlockVertical4 = 9,        // a column of four
    kBlockHorizontal2 = 10,     // 11
    kBlockHorizontal4 = 11,     // 1111
    kBlockHorizontal5 = 12,     // 11111
    kBlockTeeUp = 13,           // 010 / 111
    kBlockTeeDown = 14,         // 111 / 010
    kBlockSquare2 = 15,         // 11 / 11
    kBlockSquare3 = 16,         // 111 / 111 / 111
    kBlockSkewHorizontal = 17,  // 011 / 110
    kBlockSkewVertical = 18,    // 10 / 11 / 01
};

inline constexpr int kFirstBlockType = kBlockHookUpLeft;
inline constexpr int kLastBlockType = kBlockSkewVertical;

// True for the seventeen shapes of the catalogue, 2 to 18.
constexpr bool isBlockType(int value) {
    return value >= kFirstBlockType && value <= kLastBlockType;
}

// Cell codes of a board matrix: 0 void, 1 an empty position, colour + 1 a filled position.
inline constexpr std::int16_t kBoardVoid = 0;
inline constexpr std::int16_t kBoardEmpty = 1;

// The board code of a position filled with a cell of `colour`.
constexpr std::int16_t boardCodeForColor(CellColorType colour) {
    return static_cast<std::int16_t>(colour + 1);
}

} // namespace core
