/*
 * Turns command-line arguments into options with a run, help, version or error status, and builds
 * the usage and version texts. One table describes the options and serves both directions: the
 * parser looks a name up there and calls its apply function, and the usage text prints the same
 * rows in the same order. While arguments are read, results gather in a Parsing value.
 * Combinations are checked only after the last argument, so the order in which options are given
 * does not matter to that check, and the options move into the result once it passes.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#ifndef QBP_VERSION
// Used when the build defines no version of its own. A replacement has to be a string literal,
// because versionText appends it to a std::string.
#define QBP_VERSION "0.0.0"
#endif

namespace desktop {
namespace {

// Whole decimal numbers only: no sign, no spaces, no trailing characters.
bool parseUnsigned(const std::string& text, unsigned long long max, unsigned long long& out) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits. Longer text is refused even
    // when the extra digits are leading zeros.
    if (text.empty() || text.size() > 20) return false;
    // The digit test has to come before strtoull, which would itself skip leading spaces and
    // accept a sign: "-1" would come back as the largest value.
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad. Twenty nines pass the length test and are
    // caught this way.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // `out` is written only after this test, so a refused text leaves the caller's value as it
    // was.
    if (errno != 0 || *end != '\0' || value > max) return false;
    out = value;
    return true;
}

// Accepts plain decimals above zero, such as "90" or "0.5". The character test keeps out signs,
// exponents, "inf", "nan" and hexadecimal, all of which strtod would read. `out` changes only on
// success.
bool parsePositiveSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Text such as "1.2.3" passes the character test, but strtod stops at the second point and
    // leaves `end` on it. A lone "." converts nothing, so `end` stays at the start. A very long
    // run of digits overflows to infinity and fails the finite test.
    if (*end != '\0' || !std::isfinite(value) || value <= 0.0) return false;
    out = value;
    return true;
}

// A count of 1 to a billion.
bool parseCount(const std::string& text, long& out) {
    unsigned long long n = 0;
    if (!parseUnsigned(text, 1000000000ull, n) || n == 0) return false;
    // The limit of a billion fits even a 32-bit long, so the cast loses nothing.
    out = static_cast<long>(n);
    return true;
}

// What the command line asked for so far, beside the options themselves.
struct Parsing {
    Options options;
    bool helpAsked = false;
    bool versionAsked = false;
    // Set when --screenshot-every was given with a good count. The count has a default, so its
    // value alone could not tell conflict() that the option was used.
    bool everyGiven = false;
};

// One option: its name, whether it takes a value ("--name value" or "--name=value"), its usage
// lines and what it does; false from `apply` means a bad value.
struct OptionSpec {
    std::string_view name;
    bool takesValue = false;
    std::string_view usage; // the left column of the usage text; empty: not listed
    std::string_view help;  // its lines, joined by '\n'
    // A plain function pointer, so the lambdas in the table cannot capture and must put their
    // results into the Parsing they are handed. Options without a value receive an empty string.
    bool (*apply)(Parsing&, const std::string&) = nullptr;
};

// In the order of the usage text.
const OptionSpec kOptions[] = {
    {"--data-dir", true, "--data-dir DIR",
     "keep the settings, statistics and analytics log in DIR\n(default: $XDG_DATA_HOME/quill-block-puzzle)",
     [](Parsing& p, const std::string& v) {
         p.options.dataDir = v;
         return !v.empty();
     }},
    {"--resources", true, "--resources DIR",
     "load pictures, fonts and sounds from DIR\n(default: the assets folder beside the program, else\n"
     "../share/quill-block-puzzle/assets from the program's folder)",
     [](Parsing& p, const std::string& v) {
         p.options.resources = v;
         return !v.empty();
     }},
    {"--seed", true, "--seed N", "seed the game's random generator with N (0..4294967295)",
     [](Parsing& p, const std::string& v) {
         unsigned long long n = 0;
         // The bound is the largest 32-bit value, so the cast below cannot cut the seed short:
         // 4294967295 is accepted and 4294967296 is refused.
         if (!parseUnsigned(v, 0xFFFFFFFFull, n)) return false;
         p.options.seed = static_cast<std::uint32_t>(n);
         return true;
     }},
    {"--headless", false, "--headless", "run without a window, in fixed time steps of 1/60 s",
     [](Parsing& p, const std::string&) { return p.options.headless = true; }},
    {"--seconds", true, "--seconds S", "stop after S seconds of game time",
     [](Parsing& p, const std::string& v) {
         double s = 0;
         // Game time is capped at one million seconds; exactly 1000000 still passes.
         if (!parsePositiveSeconds(v, s) || s > 1.0e6) return false;
         p.options.seconds = s;
         return true;
     }},
    {"--frames", true, "--frames N", "stop after N frames",
     [](Parsing& p, const std::string& v) {
         long n = 0;
         if (!parseCount(v, n)) return false;
         p.options.frames = n;
         return true;
     }},
    {"--autoplay", false, "--autoplay",
     "let the bot play one game, through the same touches as a player\n"
     "(game after game until --seconds or --frames, when given)",
     [](Parsing& p, const std::string&) { return p.options.autoplay = true; }},
    {"--screenshot-dir", true, "--screenshot-dir DIR", "save frames as PNG files in DIR",
     [](Parsing& p, const std::string& v) {
         p.options.screenshotDir = v;
         return !v.empty();
     }},
    {"--screenshot-every", true, "--screenshot-every N", "save every N-th frame (default 30)",
     [](Parsing& p, const std::string& v) {
         // The assignment is also the return value: a bad count leaves the flag false and reports
         // the failure at once.
         return p.everyGiven = parseCount(v, p.options.screenshotEvery);
     }},
    {"--frame-hashes", true, "--frame-hashes FILE",
     "headless: write each frame's number and a hash of its pixels\nto FILE, one frame a line",
     [](Parsing& p, const std::string& v) {
         p.options.frameHashes = v;
         return !v.empty();
     }},
    {"--continue", true, "--continue=CHOICE",
     "the bot's answer to the continue offer: accept, decline, or\n"
     "alternate (accept the first, decline the next...) (default decline)",
     [](Parsing& p, const std::string& v) {
         if (v == "accept")
             p.options.continueChoice = ContinueChoice::Accept;
         else if (v == "decline")
             p.options.continueChoice = ContinueChoice::Decline;
         else if (v == "alternate")
             p.options.continueChoice = ContinueChoice::Alternate;
         else
             return false;
         return true;
     }},
    {"--visit", true, "--visit=LIST",
     "the bot also visits: pause (the pause popup each game: sound\n"
     "off and on, resume or replay), screens (between games: the\n"
     "menu, statistics, settings, block styles, tutorial), all, or\n"
     "none (default); several joined by commas",
     [](Parsing& p, const std::string& v) {
         const auto visits = parseBotVisits(v);
         // Replaces the earlier choice instead of adding to it: "--visit=pause --visit=screens"
         // leaves only the screens. "none" is a valid answer with both visits off, distinct from
         // the empty optional for unknown text.
         if (visits) p.options.visits = *visits;
         return visits.has_value();
     }},
    {"--reward-video", true, "--reward-video=MODE",
     "rewarded videos: completed, incomplete or none (default completed)",
     [](Parsing& p, const std::string& v) {
         if (v == "completed")
             p.options.rewardVideo = RewardVideoMode::Completed;
         else if (v == "incomplete")
             p.options.rewardVideo = RewardVideoMode::NotCompleted;
         else if (v == "none")
             p.options.rewardVideo = RewardVideoMode::NotLoaded;
         else
             return false;
         return true;
     }},
    {"--renderer", true, "--renderer=NAME",
     "the window's renderer: auto (default), software, opengl or opengles2",
     [](Parsing& p, const std::string& v) {
         for (const char* name : {"auto", "software", "opengl", "opengles2"}) {
             if (v == name) {
                 // "auto" is stored as an empty string, so code reading the option sees either no
                 // name or one of the three renderer names.
                 p.options.renderer = v == "auto" ? std::string() : v;
                 return true;
             }
         }
         return false;
     }},
    {"--signed-in", false, "--signed-in", "start signed in to the local leaderboard",
     [](Parsing& p, const std::string&) { return p.options.signedIn = true; }},
    {"--help", false, "--help", "show this text",
     [](Parsing& p, const std::string&) { return p.helpAsked = true; }},
    {"-h", false, "", "", [](Parsing& p, const std::string&) { return p.helpAsked = true; }},
    {"--version", false, "--version", "show the version",
     [](Parsing& p, const std::string&) { return p.versionAsked = true; }},
};

// Names must match exactly; shortened forms are not found. The pointer refers to the static table
// and stays valid, and null means there is no such option.
const OptionSpec* findOption(std::string_view name) {
    for (const OptionSpec& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

ParseResult failure(std::string message) {
    ParseResult result;
    result.status = ParseStatus::Error;
    result.error = std::move(message);
    return result;
}

// The options asked for together that cannot run; empty when they can.
std::string conflict(const Parsing& p) {
    const Options& o = p.options;
    // The checks run in this order and the first problem found is the one reported.
    if (o.seconds && o.frames) return "give --seconds or --frames, not both";
    if (p.everyGiven && o.screenshotDir.empty()) return "--screenshot-every needs --screenshot-dir";
    if (!o.frameHashes.empty() && !o.headless) return "--frame-hashes needs --headless";
    // Autoplay alone is enough to end a headless run, since the bot then plays a single game.
    if (o.headless && !o.autoplay && !o.seconds && !o.frames)
        return "--headless needs --autoplay, --seconds or --frames, or it would never end";
    return {};
}

} // namespace

// Stops at the first bad argument and returns its message. Repeated options are applied in turn,
// so for those that store a value the last one wins.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    Parsing parsing;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, and at the first "=", so "--data-dir=a=b"
        // gives the value "a=b". "-h=1" stays whole and is reported as unknown.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionSpec* option = findOption(name);
        if (option == nullptr) return failure("unknown option: " + arg);
        std::string value;
        if (!option->takesValue) {
            if (inlineValue) return failure("option " + name + " takes no value");
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing `i` consumes the value, so the loop does not take it for an option on its
            // next turn.
            value = args[++i];
        } else {
            return failure("option " + name + " needs a value");
        }
        // "--data-dir --headless" forgot the directory; taking "--headless" for it would be wrong.
        if (option->takesValue && value.rfind("--", 0) == 0)
            return failure("option " + name + " needs a value, not \"" + value + "\"");
        if (!option->apply(parsing, value)) return failure("bad value for " + name + ": \"" + value + "\"");
    }

    ParseResult result;
    result.status = ParseStatus::Run;
    // Help wins over version, and both skip the conflict check: "--headless --help" shows the help
    // instead of complaining about a run without an end. A bad argument has already returned an
    // error by now, even beside --help.
    if (parsing.helpAsked) {
        result.status = ParseStatus::Help;
    } else if (parsing.versionAsked) {
        result.status = ParseStatus::Version;
    } else if (std::string problem = conflict(parsing); !problem.empty()) {
        return failure(std::move(problem));
    }
    result.options = std::move(parsing.options);
    return result;
}

// Starts at 1 to skip the program name. Without further arguments the list is empty and the result
// is a run with default options.
ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

namespace {

// The keys and the gamepad's buttons, in the usage text's two columns.
struct ControlHelp {
    std::string_view control;
    std::string_view help; // its lines, joined by '\n'
};
const ControlHelp kKeys[] = {
    {"mouse, finger", "drag a block from the holder onto the board"},
    {"1, 2, 3", "pick up the block in that slot"},
    {"Tab, Shift+Tab",
     "pick up the next or previous block; past the blocks,\nmove the focus through the buttons"},
    {"arrow keys", "move the picked-up block over the board, or the focus\nbetween the buttons"},
    {"Enter, Space", "place the picked-up block, or press the focused button"},
    {"Escape, Backspace", "put the picked-up block back; else the back key: open\nor close the pause menu, "
                          "close a popup, leave a screen"},
    {"F11", "switch fullscreen on or off"},
};
const ControlHelp kGamepad[] = {
    {"d-pad, left stick", "as the arrow keys"}, {"A", "as Enter: place the block, press the focused button"},
    {"B", "as Escape: the back key"},           {"X, Y, LB, RB", "pick up the previous or next block"},
    {"Start", "open or close the pause menu"},
};

constexpr std::size_t kHelpColumn = 24; // where the help lines start, after two spaces

// `left` and the lines of `help` beside it, indented by two spaces.
void appendColumns(std::string& text, std::string left, std::string_view help) {
    // The first pass runs even when `help` is empty, so `left` is still printed.
    for (bool first = true; first || !help.empty(); first = false) {
        const std::size_t end = std::min(help.find('\n'), help.size());
        // Pads to the help column: "--seed N" has 8 characters and gets 16 spaces. The inner
        // minimum keeps the subtraction from wrapping below zero and leaves at least one space
        // after a `left` of 24 characters or more.
        text += "  " + left + std::string(kHelpColumn - std::min(kHelpColumn - 1, left.size()), ' ');
        text += help.substr(0, end);
        text += '\n';
        // On the last line `end` equals the size, so `end + 1` would step past the text; the
        // minimum empties it instead, which ends the loop.
        help.remove_prefix(std::min(help.size(), end + 1));
        // With `left` empty, the following help lines are padded by the full 24 spaces and line up
        // under the first.
        left.clear();
    }
}

} // namespace

std::string usageText(const std::string& program) {
    std::string text = "Usage: " + program +
                       " [options]\n"
                       "Quill Block Puzzle: drag blocks onto the board; full rows and columns clear.\n"
                       "\n"
                       "Options:\n";
    for (const OptionSpec& option : kOptions) {
        // A row with empty usage, such as "-h", is still parsed but not listed.
        if (!option.usage.empty()) appendColumns(text, std::string(option.usage), option.help);
    }
    text += "\nKeys:\n";
    for (const ControlHelp& key : kKeys)
        appendColumns(text, std::string(key.control), key.help);
    text += "\nGamepad:\n";
    for (const ControlHelp& button : kGamepad)
        appendColumns(text, std::string(button.control), button.help);
    return text;
}

std::string versionText() {
    return std::string("quill-block-puzzle ") + QBP_VERSION + "\n";
}

} // namespace desktop
