/*
 * Checks the rule that ends a run and the one-line form of a notice. Both functions get all they
 * need as arguments, with frame count, clock and time of game over as plain numbers and the output
 * as a stream, so no window or game is started.
 */
#include "desktop/GameRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// One rule ends headless and windowed runs alike.
TEST(RunFinished, LimitsWinAndABotGameWithoutThemEndsAfterItsOneGame) {
    desktop::Options frames;
    frames.frames = 10;
    desktop::Options seconds;
    seconds.seconds = 2.0;
    desktop::Options bot;
    bot.autoplay = true;
    desktop::Options botForTenSeconds = bot;
    botForTenSeconds.seconds = 10.0;
    const desktop::Options player;
    struct Case {
        const char* what;
        // Refers to the option sets above, which must therefore outlive the table.
        const desktop::Options& options;
        std::uint64_t frames;
        double time;
        // Empty while no game has ended.
        std::optional<double> gameOverAt;
        double linger;
        bool finished;
    };
    // With the game over at 50.0 and a linger of 1.0, a bot run goes on at 50.5 and ends at 51.0;
    // with no linger it ends at 50.0. A limit in seconds overrides this: the game over at 2.0 does
    // not stop the ten-second run at 5.0.
    const Case cases[] = {
        {"frame 9 of 10", frames, 9, 100.0, 1.0, 0.0, false},
        {"frame 10 of 10", frames, 10, 0.1, std::nullopt, 0.0, true},
        {"before the seconds", seconds, 500, 1.99, 1.0, 0.0, false},
        {"at the seconds", seconds, 120, 2.0, std::nullopt, 0.0, true},
        {"bot, game running", bot, 9000, 100.0, std::nullopt, 1.0, false},
        {"bot, game just over, window lingers", bot, 9000, 50.5, 50.0, 1.0, false},
        {"bot, window lingered", bot, 9000, 51.0, 50.0, 1.0, true},
        {"bot, headless stops at once", bot, 9000, 50.0, 50.0, 0.0, true},
        {"bot, game that never ends", bot, 9000, desktop::kAutoplayLimitSeconds, std::nullopt, 1.0, true},
        {"bot with seconds plays on after a game", botForTenSeconds, 300, 5.0, 2.0, 0.0, false},
        {"player without limits", player, 90000, 5000.0, 10.0, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktop::runFinished(c.options, c.frames, c.time, c.gameOverAt, c.linger), c.finished)
            << c.what;
}

TEST(PrintNotice, OneLineWithTheTextsLinesJoined) {
    struct Case {
        const char* title;
        const char* text;
        const char* printed;
    };
    // Line breaks become ", ", but blank lines and a final newline add no separator, and an empty
    // text leaves no space after the title's colon.
    for (const Case& c :
         {Case{"Rate", "Thank you!", "Notice: Rate: Thank you!\n"},
          Case{"Leaderboard", "1. 1200\n2. 800\n", "Notice: Leaderboard: 1. 1200, 2. 800\n"},
          Case{"Gap", "a\n\nb", "Notice: Gap: a, b\n"}, Case{"Empty", "", "Notice: Empty:\n"}}) {
        std::ostringstream out;
        desktop::printNotice(out, c.title, c.text);
        EXPECT_EQ(out.str(), c.printed) << c.title;
    }
}

} // namespace
