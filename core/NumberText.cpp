#include "core/NumberText.h"

#include <limits>

namespace core {

namespace {

// White space as the C locale classifies it.
constexpr bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of `c` as a digit of `base`, or -1 when it is none.
constexpr int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'z')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Skips white space and one sign from the front of `text`; reports whether the sign was a minus.
bool skipSpaceAndSign(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    text.remove_prefix(i);
    return negative;
}

// Reads the digits of `base` at the front of `text` into `value`; false when the value overflowed.
// `value` saturates at the largest value on overflow.
bool readDigits(std::string_view text, int base, std::uint64_t& value) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    bool inRange = true;
    value = 0;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0) break;
        const auto b = static_cast<std::uint64_t>(base);
        const auto d = static_cast<std::uint64_t>(digit);
        if (!inRange || value > (kMax - d) / b) {
            inRange = false;
            value = kMax;
            continue;
        }
        value = value * b + d;
    }
    return inRange;
}

} // namespace

std::uint64_t readUnsignedBase0(std::string_view text) {
    const bool negative = skipSpaceAndSign(text);
    int base = 10;
    if (!text.empty() && text[0] == '0') {
        // "0x" counts as a prefix only when a hexadecimal digit follows; otherwise the 0 alone is read.
        if (text.size() >= 3 && (text[1] == 'x' || text[1] == 'X') && digitValue(text[2], 16) >= 0) {
            base = 16;
            text.remove_prefix(2);
        } else {
            base = 8;
        }
    }
    std::uint64_t value = 0;
    if (!readDigits(text, base, value)) return std::numeric_limits<std::uint64_t>::max();
    return negative ? (~value + 1u) : value;
}

std::int64_t readInteger(std::string_view text) {
    const bool negative = skipSpaceAndSign(text);
    std::uint64_t magnitude = 0;
    const bool inRange = readDigits(text, 10, magnitude);
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (!inRange || magnitude > kMax + 1u) return std::numeric_limits<std::int64_t>::min();
        return magnitude == kMax + 1u ? std::numeric_limits<std::int64_t>::min()
                                      : -static_cast<std::int64_t>(magnitude);
    }
    if (!inRange || magnitude > kMax) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(magnitude);
}

} // namespace core
