/*
 * Splits text by scanning forward for the delimiter, and changes letter case byte by byte on a
 * copy.
 */
#include "storage/Helper4String.h"

#include <cctype>

namespace storage {

std::vector<std::string> Helper4String::splitString(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    if (!delimiter.empty()) {
        for (std::size_t found = text.find(delimiter); found != std::string::npos;
             found = text.find(delimiter, start)) {
            pieces.push_back(text.substr(start, found - start));
            // Continues after the whole delimiter, so matches do not overlap: "aaa" split by "aa"
            // gives "" and "a".
            start = found + delimiter.size();
        }
    }
    // Adds what follows the last delimiter. For "1,3," start equals the length, which substr()
    // accepts, giving an empty third piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string Helper4String::upcaseOrLowcaseString(const std::string& text, int mode) {
    std::string result = text;
    for (char& c : result) {
        // The C case functions need a non-negative value, which a plain char may not be.
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII letters: the C mapping of bytes above 0x7f depends on the locale.
        if (byte < 0x80) c = static_cast<char>(mode == 1 ? std::toupper(byte) : std::tolower(byte));
    }
    return result;
}

} // namespace storage
