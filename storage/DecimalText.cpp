/*
 * Clamps in 64 bits before narrowing to int, so a stored 3000000000 reads as 2147483647 instead of
 * wrapping.
 */
#include "storage/DecimalText.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace storage {

int readDecimal(std::string_view text) {
    return static_cast<int>(std::clamp<std::int64_t>(core::readInteger(text), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace storage
