// Runs the game as the command line asked: in a window, or headless with a fixed time step. Both
// can be driven by the bot, stopped after a number of frames or seconds, and save frames as PNG.
#pragma once

#include "desktop/CommandLine.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace desktop {

// Returns the process exit code: 0 after a normal run (also one that SIGTERM, SIGINT or SIGHUP ended: the
// game is saved first), 1 when the game could not start, kSaveFailedExitCode when the last save of some file
// failed (each failure was said on `err` when it happened), kAlreadyRunningExitCode when another program runs
// on the same data directory or its lock cannot be taken.
int runGame(const Options& options, std::ostream& out, std::ostream& err);

// The headless run on its own (the window run falls back to it nowhere: it is chosen explicitly).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);
int runWindowed(const Options& options, std::ostream& out, std::ostream& err);

// Whether a run has reached its end: --frames frames or --seconds of game time when given; else,
// for a bot game, `linger` seconds after its one game ended (`gameOverAt`, the game time it ended),
// or kAutoplayLimitSeconds. A run without the bot and without limits never ends by itself.
bool runFinished(const Options& options, std::uint64_t frames, double time, std::optional<double> gameOverAt,
                 double linger);

// How a headless run prints a notice of the host: "Notice: TITLE: TEXT" on one line, the text's
// lines joined by ", ".
void printNotice(std::ostream& out, const std::string& title, const std::string& text);

inline constexpr int kSaveFailedExitCode = 3;
// Another program holds the data directory, or its lock cannot be taken; nothing was read or written
// there.
inline constexpr int kAlreadyRunningExitCode = 4;

// What a second program on a data directory in use says: on stderr on one line, and in a message
// box under kAlreadyRunningTitle when it would open a window, with `between` a blank line.
std::string alreadyRunningMessage(const std::string& dataDir, const std::string& between = " ");
// What a program says when the data directory's lock cannot be taken for `reason`; the same way,
// under kLockFailedTitle.
std::string lockFailedMessage(const std::string& dataDir, const std::string& reason,
                              const std::string& between = " ");
inline constexpr const char* kLockFailedTitle = "Quill Block Puzzle cannot lock its data directory";
inline constexpr const char* kAlreadyRunningTitle = "Quill Block Puzzle is already running";

// How long a window shows the bot's finished game before it closes.
inline constexpr double kWindowLingerSeconds = 1.0;
// The longest the window loop sleeps before it looks at the run's end again.
inline constexpr double kWindowWaitSeconds = 0.25;

// Screen size of headless runs in pixels: the design resolution at one pixel per unit.
inline constexpr int kHeadlessWidth = 640;
inline constexpr int kHeadlessHeight = 1136;
// What a windowed run says, on one line, when SDL finds no display to open its window on.
inline constexpr const char* kNoDisplayMessage =
    "No display found: run with --headless (e.g. --headless --autoplay) for a demo without a window.";
// A bot game that has not ended after this much game time is stopped.
inline constexpr double kAutoplayLimitSeconds = 3600.0;

} // namespace desktop
