// The signatures both backends accept, and the argument check made before any call runs.

#include "host/HostSignature.h"

#include <gtest/gtest.h>

namespace {

// Feeds parseHostSignature accepted and rejected texts, then uses a parsed signature to test
// argsMatchSignature. Parsing reduces a signature to one letter per parameter, with L for a
// string, plus the letter of the return type. The matcher compares the arguments with those
// letters by position.
TEST(HostSignatureTest, ParsesTheBridgesFormsOnly) {
    const struct {
        const char* text;
        bool valid;
        const char* parameters;
        char returnType;
    } cases[] = {
        {"()V", true, "", 'V'},
        {"()Z", true, "", 'Z'},
        {"(I)V", true, "I", 'V'},
        {"(Ljava/lang/String;J)V", true, "LJ", 'V'},
        {"(Ljava/lang/String;Ljava/lang/String;D)V", true, "LLD", 'V'},
        {"", false, "", 'V'},
        {"()", false, "", 'V'},
        {"()VV", false, "", 'V'},
        {"()I", false, "", 'V'},                   // only void and boolean answers are read
        {"(Ljava/lang/Object;)V", false, "", 'V'}, // no other object type
        {"(Ljava/lang/String)V", false, "", 'V'},  // unterminated class name
        {"(F)V", false, "", 'V'},
        {"V", false, "", 'V'},
    };
    for (const auto& c : cases) {
        const auto parsed = parseHostSignature(c.text);
        // Fatal, so a wrongly rejected text stops the test before the empty result could be read.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        // A rejected text has no parsed form to compare; the last two columns of its row are just
        // fillers.
        if (!parsed) continue;
        EXPECT_EQ(parsed->parameters, c.parameters) << c.text;
        EXPECT_EQ(parsed->returnType, c.returnType) << c.text;
    }
}

TEST(HostSignatureTest, ArgumentsMustMatchInNumberAndKind) {
    // Dereferenced without a check, because the table above already contains this text as a valid
    // one.
    const HostSignature textAndLong = *parseHostSignature("(Ljava/lang/String;J)V");
    const std::vector<HostArg> good = {std::string("id"), std::int64_t{5}};
    const std::vector<HostArg> swapped = {std::int64_t{5}, std::string("id")};
    // A 32-bit value is not widened for a J parameter: the kind has to match exactly, even though
    // 5 would fit.
    const std::vector<HostArg> narrow = {std::string("id"), std::int32_t{5}};
    const std::vector<HostArg> short1 = {std::string("id")};
    EXPECT_TRUE(argsMatchSignature(textAndLong, good));
    EXPECT_FALSE(argsMatchSignature(textAndLong, swapped));
    EXPECT_FALSE(argsMatchSignature(textAndLong, narrow));
    EXPECT_FALSE(argsMatchSignature(textAndLong, short1));
}

} // namespace
