#include "desktop/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#ifndef QBP_VERSION
#define QBP_VERSION "0.0.0"
#endif

namespace desktop {
namespace {

ParseResult failure(std::string message) {
    ParseResult result;
    result.status = ParseStatus::Error;
    result.error = std::move(message);
    return result;
}

// Whole decimal numbers only: no sign, no spaces, no trailing characters.
bool parseUnsigned(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > max) return false;
    out = value;
    return true;
}

bool parsePositiveSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || value <= 0.0) return false;
    out = value;
    return true;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    result.status = ParseStatus::Run;
    Options& o = result.options;
    bool helpAsked = false;
    bool versionAsked = false;
    bool everyGiven = false;

    using Setter = std::function<bool(const std::string&)>;
    // Options that take a value, written "--name value" or "--name=value".
    const std::map<std::string, Setter> valued = {
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--resources",
         [&](const std::string& v) {
             o.resources = v;
             return !v.empty();
         }},
        {"--screenshot-dir",
         [&](const std::string& v) {
             o.screenshotDir = v;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             unsigned long long n = 0;
             if (!parseUnsigned(v, 0xFFFFFFFFull, n)) return false;
             o.seed = static_cast<std::uint32_t>(n);
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             unsigned long long n = 0;
             if (!parseUnsigned(v, 1000000000ull, n) || n == 0) return false;
             o.frames = static_cast<long>(n);
             return true;
         }},
        {"--screenshot-every",
         [&](const std::string& v) {
             unsigned long long n = 0;
             if (!parseUnsigned(v, 1000000000ull, n) || n == 0) return false;
             o.screenshotEvery = static_cast<long>(n);
             everyGiven = true;
             return true;
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             if (!parsePositiveSeconds(v, s) || s > 1.0e6) return false;
             o.seconds = s;
             return true;
         }},
        {"--reward-video",
         [&](const std::string& v) {
             if (v == "completed")
                 o.rewardVideo = RewardVideoMode::Completed;
             else if (v == "incomplete")
                 o.rewardVideo = RewardVideoMode::NotCompleted;
             else if (v == "none")
                 o.rewardVideo = RewardVideoMode::NotLoaded;
             else
                 return false;
             return true;
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--autoplay", &o.autoplay}, {"--signed-in", &o.signedIn},
        {"--help", &helpAsked},      {"-h", &helpAsked},          {"--version", &versionAsked},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (const auto flag = flags.find(name); flag != flags.end()) {
            if (inlineValue) return failure("option " + name + " takes no value");
            *flag->second = true;
            continue;
        }
        const auto option = valued.find(name);
        if (option == valued.end()) return failure("unknown option: " + arg);
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return failure("option " + name + " needs a value");
        }
        // "--data-dir --headless" forgot the directory; taking "--headless" for it would be wrong.
        if (value.rfind("--", 0) == 0) return failure("option " + name + " needs a value, not \"" + value + "\"");
        if (!option->second(value)) return failure("bad value for " + name + ": \"" + value + "\"");
    }

    if (helpAsked) {
        result.status = ParseStatus::Help;
        return result;
    }
    if (versionAsked) {
        result.status = ParseStatus::Version;
        return result;
    }
    if (o.seconds && o.frames) return failure("give --seconds or --frames, not both");
    if (everyGiven && o.screenshotDir.empty()) return failure("--screenshot-every needs --screenshot-dir");
    if (o.headless && !o.autoplay && !o.seconds && !o.frames) {
        return failure("--headless needs --autoplay, --seconds or --frames, or it would never end");
    }
    return result;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Quill Block Puzzle: drag blocks onto the board; full rows and columns clear.\n"
           "\n"
           "  --data-dir DIR          keep the settings, statistics and analytics log in DIR\n"
           "                          (default: $XDG_DATA_HOME/quill-block-puzzle)\n"
           "  --resources DIR         load pictures, fonts and sounds from DIR\n"
           "                          (default: the assets folder beside the program, else\n"
           "                          ../share/quill-block-puzzle/assets from the program's folder)\n"
           "  --seed N                seed the game's random generator with N (0..4294967295)\n"
           "  --headless              run without a window, in fixed time steps of 1/60 s\n"
           "  --seconds S             stop after S seconds of game time\n"
           "  --frames N              stop after N frames\n"
           "  --autoplay              let the bot play one game, through the same touches as a player\n"
           "                          (game after game until --seconds or --frames, when given)\n"
           "  --screenshot-dir DIR    save frames as PNG files in DIR\n"
           "  --screenshot-every N    save every N-th frame (default 30)\n"
           "  --reward-video=MODE     rewarded videos: completed, incomplete or none (default completed)\n"
           "  --signed-in             start signed in to the local leaderboard\n"
           "  --help                  show this text\n"
           "  --version               show the version\n";
}

std::string versionText() {
    return std::string("quill-block-puzzle ") + QBP_VERSION + "\n";
}

} // namespace desktop
