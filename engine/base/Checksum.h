#pragma once
// The check sum that the store file and the save journal end with: FNV-1a over 64 bits, written as
// sixteen hex digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

/// Sixteen digits, most significant first, from `digits` (the sixteen of the file's own case).
inline std::string hexOf(std::uint64_t value, const char (&digits)[17]) {
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 0xf];
    return text;
}

} // namespace engine
