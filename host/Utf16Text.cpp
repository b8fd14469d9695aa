/*
 * Decodes UTF-8 by hand in one pass and writes UTF-16. The lead byte gives a sequence's length and
 * first bits, continuation bytes add six bits each, and the finished code point is checked before
 * it is written. Bad input never stops the conversion, since each round consumes at least one
 * byte.
 */
#include "host/Utf16Text.h"

#include <cstdint>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80U) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Length and smallest code point of the sequence; anything else is not a lead byte.
        std::size_t length = 0;
        // Catches overlong forms: C0 80 decodes to 0, below 0x80, and is replaced.
        std::uint32_t minimum = 0;
        std::uint32_t code = 0;
        if ((lead & 0xE0U) == 0xC0U) {
            length = 2, minimum = 0x80, code = lead & 0x1FU;
        } else if ((lead & 0xF0U) == 0xE0U) {
            length = 3, minimum = 0x800, code = lead & 0x0FU;
        } else if ((lead & 0xF8U) == 0xF0U) {
            length = 4, minimum = 0x10000, code = lead & 0x07U;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            // For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
            code = (code << 6U) | (static_cast<unsigned char>(text[i + taken]) & 0x3FU);
            ++taken;
        }
        const bool complete = taken == length;
        const bool valid =
            complete && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        // A broken sequence is replaced as a whole, up to the first byte that cannot belong to it.
        i += taken;
        if (!valid) {
            out.push_back(kReplacement);
        } else if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10U)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FFU)));
        }
    }
    return out;
}
