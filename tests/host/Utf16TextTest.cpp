// The UTF-8 to UTF-16 conversion of texts passed to Java.

#include "host/Utf16Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16Text, ConvertsWellFormedTextAndReplacesEachBrokenSequence) {
    const struct {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"", u""},
        {"Score 1200!", u"Score 1200!"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"}, // two- and three-byte characters
        {"\xF0\x9F\x8E\x89", u"\U0001F389"},       // above the basic plane: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},       // the last code point
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"}, // not a lead byte
        {"a\x80"
         "b",
         u"a\uFFFD"
         "b"},                   // a stray continuation byte
        {"\xE2\x82", u"\uFFFD"}, // truncated at the end
        {"\xE2\x82"
         "A",
         u"\uFFFD"
         "A"},                           // truncated before an ASCII byte
        {"\xC0\xAF", u"\uFFFD"},         // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD"},     // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToUtf16(c.in), c.out) << testing::PrintToString(c.in);
}

} // namespace
