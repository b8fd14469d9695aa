/*
 * Maps the parsed command line to an exit code: help, version and errors are answered with text
 * alone, and a Run status goes on to the game.
 */
#include "desktop/Program.h"

#include "desktop/CommandLine.h"
#include "desktop/GameRunner.h"

#include <ostream>

namespace desktop {

int runProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParseResult parsed = parseCommandLine(args);
    switch (parsed.status) {
    case ParseStatus::Help:
        out << usageText("quill-block-puzzle");
        return 0;
    case ParseStatus::Version:
        out << versionText();
        return 0;
    case ParseStatus::Error:
        err << "quill-block-puzzle: " << parsed.error << "\n\n" << usageText("quill-block-puzzle");
        return kUsageExitCode;
    case ParseStatus::Run:
        break;
    }
    // The game's own result becomes the exit code unchanged.
    return runGame(parsed.options, out, err);
}

} // namespace desktop
