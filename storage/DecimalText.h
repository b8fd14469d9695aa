#pragma once
// Reading the decimal numbers that the stored texts hold. Never fails and never reads past the text:
// leading white space and one sign are allowed, digits are read up to the first other character, a
// value out of range reads as the nearest limit, and text without a number reads 0.

#include <cstdint>
#include <string_view>

namespace storage {

std::int64_t readDecimal64(std::string_view text);
int readDecimal(std::string_view text);

} // namespace storage
