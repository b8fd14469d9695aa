/*
 * Checks splitting and ASCII case changes against literal results. Splitting scans from the left
 * and keeps empty pieces, yet an empty text gives no piece at all, and an empty delimiter gives
 * the whole text back.
 */
#include "storage/Helper4String.h"

#include <gtest/gtest.h>

using storage::Helper4String;
using Pieces = std::vector<std::string>;

namespace {

TEST(Helper4StringTest, SplitsAtEveryDelimiterKeepingEmptyPieces) {
    struct Case {
        std::string text;
        std::string delimiter;
        Pieces expected;
    };
    // In "a-b--c---" the last three dashes match once from the left, so a single dash remains as
    // the final piece.
    const Case cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"a,", ",", {"a", ""}},
        {",", ",", {"", ""}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a--b", "--", {"a", "b"}},
        {"a-b--c---", "--", {"a-b", "c", "-"}},
        {"1,4,", ",", {"1", "4", ""}},
        {"a", "ab", {"a"}}, // shorter than the delimiter
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper4String::splitString(c.text, c.delimiter), c.expected)
            << c.text << " / " << c.delimiter;
    }
}

TEST(Helper4StringTest, ChangesCaseOfAsciiLettersOnly) {
    // The two bytes of the accented letter must pass through unchanged.
    EXPECT_EQ(Helper4String::upcaseOrLowcaseString("Ab1 z\xc3\xa9", 1), "AB1 Z\xc3\xa9");
    EXPECT_EQ(Helper4String::upcaseOrLowcaseString("Ab1 Z\xc3\x89", 0), "ab1 z\xc3\x89");
    EXPECT_EQ(Helper4String::upcaseOrLowcaseString("Ab1", 2), "ab1");
    EXPECT_EQ(Helper4String::upcaseOrLowcaseString("", 1), "");
}

} // namespace
