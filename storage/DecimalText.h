#pragma once
// Reading the decimal numbers that the stored texts hold, as a 32-bit integer: the core's reader
// (leading white space, one sign, digits up to the first other character; text without a number
// reads 0), with values beyond the 32-bit range read as the nearest limit.

#include <string_view>

namespace storage {

int readDecimal(std::string_view text);

} // namespace storage
