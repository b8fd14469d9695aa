/*
 * Pins down how a matrix of cell codes becomes comma-separated text and back, and how two number
 * readers treat odd input. The encoding tests fix exact strings, the round trip feeds that text to
 * the decoder, and the decoding cases show that malformed text still gives 19 rows of 8 cells. The
 * number tests compare each reader with its C library counterpart on the same strings.
 */
#include "core/BlockShapes.h"
#include "core/NumberText.h"
#include "core/TableMatrix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace core {
namespace {

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i ? "," : "") + piece;
    return out;
}

const MatrixRows kZeroFrame(kFrameRows, MatrixRow(kFrameColumns, 0));

TEST(MatrixText, EncodesEachRowAsOneNumberWithTheFirstCellInTheLowestByte) {
    // The 19 numbers run from row 0 upwards: six void rows, eight board rows, five void rows. A
    // board row is eight codes of 1, and 0x0101010101010101 is 72340172838076673 in decimal.
    EXPECT_EQ(TableMatrix::convertMatrixToString(createBoardMatrixForDefaultBoard()->getRows()),
              repeat("0", 6) + "," + repeat("72340172838076673", 8) + "," + repeat("0", 5));

    const auto single = createTableMatrixForBlock(kBlockSingle, kCellColor3, 0, 0, -1);
    EXPECT_EQ(TableMatrix::convertMatrixToString(single->getRows()), "3," + repeat("0", 18));

    MatrixRows rows = kZeroFrame;
    // Unequal end cells show the byte order: 2 lands in the lowest byte and 7 in the highest,
    // giving 0x0701010101010102, which is 504685737065644290.
    rows[0] = {2, 1, 1, 1, 1, 1, 1, 7};
    EXPECT_EQ(TableMatrix::convertMatrixToString(rows), "504685737065644290," + repeat("0", 18));
}

TEST(MatrixText, EncodingCoversTheWholeFrameWhateverTheGridHolds) {
    // Missing cells count as 0; only the low byte of a code is kept, so nothing spills over.
    MatrixRows ragged = {{1, 2}, {}, {-1, 256, 3}};
    // Row 0 is 1 + 2 * 256 = 513. In row 2, -1 keeps its low byte 255, 256 keeps 0, and 3 * 65536
    // adds 196608, giving 196863. The 16 absent rows follow as zeros.
    EXPECT_EQ(TableMatrix::convertMatrixToString(ragged), "513,0,196863," + repeat("0", 16));
    EXPECT_EQ(TableMatrix::convertMatrixToString({}), repeat("0", 19));
}

TEST(MatrixText, RoundTripKeepsEveryCodeFromZeroTo255) {
    MatrixRows rows = kZeroFrame;
    for (int r = 0; r < kFrameRows; ++r)
        for (int c = 0; c < kFrameColumns; ++c)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                static_cast<CellCode>((r * 37 + c * 11) % 256);
    // 255 in the last column sets the top bit of the 64-bit row number, so the value lies above
    // the signed maximum and has to stay unsigned both ways.
    rows[18][7] = 255;
    rows[0][0] = 128;
    EXPECT_EQ(TableMatrix::convertStringToMatrix(TableMatrix::convertMatrixToString(rows)), rows);
    const auto board = createBoardMatrixForDefaultBoard();
    EXPECT_EQ(TableMatrix::convertStringToMatrix(TableMatrix::convertMatrixToString(board->getRows())),
              board->getRows());
}

TEST(MatrixText, DecodingAlwaysYieldsTheFullFrame) {
    // Each case lists just the rows that differ from zero; the rest are compared with the zero
    // frame, so a number landing in the wrong row fails too. For example, "258 apples" reads 258,
    // which is 1 * 256 + 2, so row 0 starts 2, 1.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::size_t, MatrixRow>> rows; // rows expected non-zero
    };
    const MatrixRow ones(kFrameColumns, 1);
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"three numbers fill rows 0 to 2",
         "1,2,3",
         {{0, {1, 0, 0, 0, 0, 0, 0, 0}}, {1, {2, 0, 0, 0, 0, 0, 0, 0}}, {2, {3, 0, 0, 0, 0, 0, 0, 0}}}},
        {"surplus numbers are ignored", repeat("0", 18) + ",5,6,7", {{18, {5, 0, 0, 0, 0, 0, 0, 0}}}},
        {"an empty piece is a row of zeros",
         "1,,2",
         {{0, {1, 0, 0, 0, 0, 0, 0, 0}}, {2, {2, 0, 0, 0, 0, 0, 0, 0}}}},
        {"a non-number reads 0", "x,abc,7", {{2, {7, 0, 0, 0, 0, 0, 0, 0}}}},
        {"hexadecimal and octal", "0x0101010101010101,010", {{0, ones}, {1, {8, 0, 0, 0, 0, 0, 0, 0}}}},
        {"trailing text after digits is ignored", "258 apples", {{0, {2, 1, 0, 0, 0, 0, 0, 0}}}},
        {"overflow reads the largest value", "99999999999999999999999", {{0, MatrixRow(kFrameColumns, 255)}}},
        {"a minus sign wraps", "-1", {{0, MatrixRow(kFrameColumns, 255)}}},
        {"no comma at all", "garbage", {}},
    };
    for (const Case& c : cases) {
        MatrixRows expected = kZeroFrame;
        for (const auto& [row, cells] : c.rows)
            expected[row] = cells;
        EXPECT_EQ(TableMatrix::convertStringToMatrix(c.text), expected) << c.name;
    }
}

TEST(MatrixText, DecodingStopsAtTheEndOfItsInput) {
    // A piece cut off by the end of the view must not run on into the bytes after it.
    const std::string buffer = "1,23456";
    // The view ends after "1,2", so row 1 starts with 2. Reading on to 23456 would leave its low
    // byte, 160, there instead.
    EXPECT_EQ(TableMatrix::convertStringToMatrix(std::string_view(buffer).substr(0, 3))[1][0], 2);
    // The explicit length of 5 keeps the bytes after the NUL, and the split literal stops \0 and 7
    // from merging into one octal escape. The NUL ends the number in its piece but not the text,
    // so the comma still starts row 1.
    const std::string withNul("5\0"
                              "7,9",
                              5);
    const MatrixRows decoded = TableMatrix::convertStringToMatrix(withNul);
    EXPECT_EQ(decoded[0][0], 5);
    EXPECT_EQ(decoded[1][0], 9);
}

TEST(NumberText, UnsignedReadingMatchesTheCLibrary) {
    const std::vector<std::string> pieces = {"0",
                                             "123",
                                             "0x1F",
                                             "0X1f",
                                             "017",
                                             "09",
                                             "0x",
                                             "0xg",
                                             " 12",
                                             "\t+5",
                                             "-1",
                                             "-0x10",
                                             "+-3",
                                             "abc",
                                             "",
                                             " ",
                                             "08",
                                             "0x0",
                                             "00x5",
                                             "12abc",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "0xFFFFFFFFFFFFFFFF",
                                             "0x10000000000000000",
                                             "01777777777777777777777",
                                             "02000000000000000000000",
                                             "-18446744073709551616",
                                             "\v\f\r\n7"};
    // No piece holds a NUL, so both readers see the same characters. Base 0 takes the radix from
    // the prefix, which makes "09" stop after its 0 and read 0.
    for (const std::string& piece : pieces)
        EXPECT_EQ(readUnsignedBase0(piece), std::strtoull(piece.c_str(), nullptr, 0)) << '"' << piece << '"';
    EXPECT_EQ(readUnsignedBase0("0x1F"), 31u);
    EXPECT_EQ(readUnsignedBase0("017"), 15u);
    EXPECT_EQ(readUnsignedBase0("abc"), 0u);
}

TEST(NumberText, SignedReadingMatchesTheCLibrary) {
    const std::vector<std::string> pieces = {"0",
                                             "42",
                                             "-42",
                                             "  +7",
                                             "7x",
                                             "x7",
                                             "",
                                             "-",
                                             "9223372036854775807",
                                             "9223372036854775808",
                                             "-9223372036854775808",
                                             "-9223372036854775809",
                                             "0x10",
                                             "010"};
    // Base 10 gives prefixes no meaning: "0x10" stops at the x and reads 0, while "010" reads 10.
    // Values beyond 64 bits clamp, so "9223372036854775808" reads 9223372036854775807.
    for (const std::string& piece : pieces)
        EXPECT_EQ(readInteger(piece), std::strtoll(piece.c_str(), nullptr, 10)) << '"' << piece << '"';
}

} // namespace
} // namespace core
