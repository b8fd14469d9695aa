// Reading numbers out of stored text. The game keeps numbers as text in its settings; these readers
// never fail and never read past the text they are given: text that holds no number reads 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// Reads an unsigned 64-bit number the way the C library's unsigned conversion does with base 0:
// leading white space and one sign are allowed, "0x"/"0X" selects hexadecimal, a leading 0 octal,
// otherwise decimal; reading stops at the first character that is not a digit of the base. A minus
// sign negates in unsigned arithmetic, a value too large reads as the largest value, and text
// without a number reads 0.
std::uint64_t readUnsignedBase0(std::string_view text);

// Reads a signed decimal integer the way the C library's long conversion does with base 10:
// leading white space and one sign, then decimal digits up to the first other character. A value
// out of range reads as the nearest limit; text without a number reads 0.
std::int64_t readInteger(std::string_view text);

} // namespace core
