// The desktop program's command line: what the player or a script asked for, and the usage text.
// Parsing has no side effects; the caller decides what to print and which exit code to use.
#pragma once

#include "desktop/BotVisits.h"
#include "desktop/PopupHandlers.h"
#include "desktop/host/RewardedVideo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    std::string dataDir;                                     // empty: the user's data directory
    std::string resources;                                   // empty: the assets folder beside the executable
    std::optional<std::uint32_t> seed;                       // replaces the random device's seed
    bool headless = false;                                   // no window; fixed time steps
    std::optional<double> seconds;                           // stop after this much game time
    std::optional<long> frames;                              // stop after this many frames
    bool autoplay = false;                                   // the bot plays through the touch path
    ContinueChoice continueChoice = ContinueChoice::Decline; // the bot's answer to the continue offer
    BotVisits visits;                                        // what the bot visits besides the board
    std::string screenshotDir;                               // frames are saved here as PNG when set
    long screenshotEvery = 30;                               // every n-th frame is saved
    std::string frameHashes; // headless: one line per frame, its number and a hash of its pixels, to this file
    RewardVideoMode rewardVideo = RewardVideoMode::Completed;
    bool signedIn = false; // the desktop host starts signed in to game services
    std::string renderer;  // the window's SDL render driver; empty: chosen by the window renderer
};

enum class ParseStatus { Run, Help, Version, Error };

struct ParseResult {
    ParseStatus status = ParseStatus::Error;
    Options options;
    std::string error; // one line saying what was wrong (status Error only)
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
ParseResult parseCommandLine(int argc, const char* const* argv);

std::string usageText(const std::string& program);
std::string versionText();

// The exit code for a command line that cannot be run.
inline constexpr int kUsageExitCode = 2;

} // namespace desktop
