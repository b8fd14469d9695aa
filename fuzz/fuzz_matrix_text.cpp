// Fuzzes the saved-game grid text. Any text must decode to a 19 × 8 grid of byte codes without
// reading past its end; every piece must read as the C library reads it; and a grid, once decoded,
// must survive encoding and decoding unchanged. The same bytes, taken as cell codes, must round-trip
// through the text too.
#include "core/NumberText.h"
#include "core/TableMatrix.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using core::MatrixRows;
    using core::TableMatrix;

    // Copied into a buffer of exactly `size` bytes, so that AddressSanitizer catches a read past the end.
    char* exact = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    if (size != 0) std::memcpy(exact, data, size);
    const std::string_view text(exact, size);

    const MatrixRows decoded = TableMatrix::convertStringToMatrix(text);
    check(decoded.size() == static_cast<std::size_t>(core::kFrameRows), "19 rows");
    for (const auto& row : decoded) {
        check(row.size() == static_cast<std::size_t>(core::kFrameColumns), "8 columns");
        for (auto code : row)
            check(code >= 0 && code <= 255, "byte codes");
    }
    const std::string encoded = TableMatrix::convertMatrixToString(decoded);
    check(TableMatrix::convertStringToMatrix(encoded) == decoded, "decoded grid round-trips");

    // The first piece reads as the C library's base-0 unsigned conversion (up to the first NUL,
    // where the C string ends).
    const std::string firstPiece(text.substr(0, text.find(',')));
    const std::string cString(firstPiece.c_str());
    check(core::readUnsignedBase0(cString) == std::strtoull(cString.c_str(), nullptr, 0), "unsigned reading");
    check(core::readInteger(cString) == std::strtoll(cString.c_str(), nullptr, 10), "signed reading");

    // The bytes themselves as a grid of codes (missing cells 0).
    MatrixRows grid(core::kFrameRows, core::MatrixRow(core::kFrameColumns, 0));
    for (std::size_t i = 0; i < size && i < grid.size() * core::kFrameColumns; ++i)
        grid[i / core::kFrameColumns][i % core::kFrameColumns] = static_cast<core::CellCode>(data[i]);
    check(TableMatrix::convertStringToMatrix(TableMatrix::convertMatrixToString(grid)) == grid,
          "grid round-trips");

    std::free(exact);
    return 0;
}
