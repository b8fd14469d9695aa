/*
 * Feeds argument lists to parseCommandLine and checks the status, the options or the error text
 * that come back, then checks the wording and layout of usageText. The parser gets the arguments
 * without a program name, and each call starts from the defaults, so the tests share no state and
 * can run in any order. An accepted line is judged by its parsed options, a rejected one by
 * ParseStatus::Error and a message that is not empty.
 */
#include "desktop/CommandLine.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

namespace desktop {
namespace {

// Values come both as the next argument and after an equals sign, mixed in one line so that one
// spelling cannot disturb the other.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const auto r =
        parseCommandLine({"--data-dir", "/tmp/d", "--resources=/opt/res", "--seed", "7", "--headless",
                          "--frames=120", "--autoplay", "--screenshot-dir", "out", "--screenshot-every", "15",
                          "--reward-video=none", "--signed-in", "--continue", "accept", "--visit=pause",
                          "--frame-hashes=h.txt"});
    ASSERT_EQ(r.status, ParseStatus::Run) << r.error;
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.resources, "/opt/res");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    // Stays unset because a run has one limit: --seconds together with --frames is among the
    // rejected lines below.
    EXPECT_FALSE(r.options.seconds);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.screenshotDir, "out");
    EXPECT_EQ(r.options.screenshotEvery, 15);
    EXPECT_EQ(r.options.frameHashes, "h.txt");
    EXPECT_EQ(r.options.rewardVideo, RewardVideoMode::NotLoaded);
    EXPECT_TRUE(r.options.signedIn);
    EXPECT_EQ(r.options.continueChoice, ContinueChoice::Accept);
    EXPECT_TRUE(r.options.visits.pause);
}

TEST(CommandLine, ReadsTheBotsAnswersAndVisits) {
    EXPECT_EQ(parseCommandLine({"--continue=alternate"}).options.continueChoice, ContinueChoice::Alternate);
    EXPECT_EQ(parseCommandLine({"--continue=decline"}).options.continueChoice, ContinueChoice::Decline);
    struct Case {
        const char* text;
        // An empty optional means the text is refused, which differs from BotVisits{}, a valid
        // choice of no visits.
        std::optional<BotVisits> visits;
    };
    // Items add up from left to right: "none" adds nothing, so "none,pause" still pauses, and a
    // repeated item does no harm. One empty or unknown item refuses the whole list, and case
    // matters.
    for (const Case& c :
         {Case{"pause", BotVisits{true, false}}, Case{"screens", BotVisits{false, true}},
          Case{"all", BotVisits{true, true}}, Case{"screens,pause", BotVisits{true, true}},
          Case{"none", BotVisits{}}, Case{"none,pause", BotVisits{true, false}},
          Case{"pause,pause", BotVisits{true, false}}, Case{"", std::nullopt}, Case{"pause,", std::nullopt},
          Case{",pause", std::nullopt}, Case{"Pause", std::nullopt}, Case{"pause menu", std::nullopt}}) {
        EXPECT_EQ(parseBotVisits(c.text), c.visits) << '"' << c.text << '"';
    }
    EXPECT_EQ(parseCommandLine({"--visit", "bogus"}).status, ParseStatus::Error);
    EXPECT_EQ(parseCommandLine({}).options.visits, BotVisits{});
}

TEST(CommandLine, NoArgumentsOpensTheWindowWithDefaults) {
    const auto r = parseCommandLine({});
    ASSERT_EQ(r.status, ParseStatus::Run);
    EXPECT_FALSE(r.options.headless);
    // No seed is kept apart from seed 0, as the option holds no value at all.
    EXPECT_FALSE(r.options.seed);
    EXPECT_EQ(r.options.rewardVideo, RewardVideoMode::Completed);
    // The default is present even without a screenshot directory, yet giving --screenshot-every
    // without one is an error.
    EXPECT_EQ(r.options.screenshotEvery, 30);
    EXPECT_EQ(r.options.continueChoice, ContinueChoice::Decline);
}

// --headless alone is rejected below but passes here, so help is answered before options are
// checked against each other. An unknown option still beats it, as "--help --bogus" shows.
TEST(CommandLine, HelpAndVersionWinOverEverythingValid) {
    EXPECT_EQ(parseCommandLine({"--headless", "--help"}).status, ParseStatus::Help);
    EXPECT_EQ(parseCommandLine({"-h"}).status, ParseStatus::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).status, ParseStatus::Version);
    EXPECT_NE(versionText().find("quill-block-puzzle "), std::string::npos);
}

TEST(CommandLine, RejectsBadCommandLines) {
    // Some entries fail on one value: 4294967296 is 2^32, one more than a 32-bit unsigned seed can
    // hold. Others are well formed but lack a partner or clash.
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},
        {"play"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12abc"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--seconds", "0"},
        {"--seconds", "-3"},
        {"--seconds", "nan"},
        {"--seconds", "2", "--frames", "10"},
        {"--reward-video", "maybe"},
        {"--continue=later"},
        {"--continue", "--autoplay"},
        {"--headless"},
        {"--screenshot-every", "5"},
        {"--frame-hashes", "hashes.txt", "--autoplay"},
        {"--headless", "--autoplay", "--frame-hashes="},
        {"--headless=1", "--autoplay"},
        {"--data-dir="},
        {"--help", "--bogus"},
        // A missing value is not taken from the next option, whichever option it is.
        {"--data-dir", "--headless", "--autoplay"},
        {"--resources", "--autoplay"},
        {"--screenshot-dir", "--frames", "3"},
        {"--seed", "--autoplay"},
        {"--frames", "--autoplay"},
        {"--screenshot-every", "--headless"},
        {"--seconds", "--autoplay"},
        {"--reward-video", "--signed-in"},
        {"--data-dir=--headless", "--autoplay"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        const auto r = parseCommandLine(args);
        EXPECT_EQ(r.status, ParseStatus::Error) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = usageText("quill-block-puzzle");
    for (const char* name : {"--data-dir", "--resources", "--seed", "--headless", "--seconds", "--frames",
                             "--autoplay", "--screenshot-dir", "--screenshot-every", "--frame-hashes", "--continue", "--visit",
                             "--reward-video", "--signed-in", "--help", "--version"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

// Each option's, key's and button's help, and every further line of it, starts in the one column
// after the names, under a heading of its section.
TEST(CommandLine, UsageHelpLinesStartInOneColumn) {
    std::istringstream usage(usageText("quill-block-puzzle"));
    std::map<std::string, int> linesOf;
    std::string section;
    for (std::string line; std::getline(usage, line);) {
        // rfind from position 0 only tests the prefix. Unindented lines are headings if they end
        // in a colon; others leave the section as it was.
        if (line.rfind("  ", 0) != 0) {
            if (!line.empty() && line.back() == ':') section = line;
            continue;
        }
        ++linesOf[section];
        // Must stop the test on failure, since index 26 is read next and needs at least 27
        // characters.
        ASSERT_GT(line.size(), 26u) << line;
        EXPECT_EQ(line[25], ' ') << line;
        EXPECT_NE(line[26], ' ') << line;
    }
    // Counts lines, not options: the 16 option names take 26 lines, so rewrapping a help text
    // changes the number too.
    EXPECT_EQ(linesOf, (std::map<std::string, int>{{"Options:", 26}, {"Keys:", 10}, {"Gamepad:", 5}}));
}

TEST(CommandLine, UsageNamesTheKeysAndTheGamepadsButtons) {
    const std::string usage = usageText("quill-block-puzzle");
    for (const char* control : {"Tab, Shift+Tab", "arrow keys", "Enter, Space", "Escape, Backspace", "F11",
                                "d-pad, left stick", "Start"})
        EXPECT_NE(usage.find(control), std::string::npos) << control;
}

} // namespace
} // namespace desktop
