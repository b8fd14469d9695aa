// The desktop program as a function: reads the command line, then runs the game in a window or
// headless. main() only forwards to it, so tests can run the program without starting a process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace desktop {

// Runs the program with `args` (without the program name). Messages go to `out` and `err`.
// Returns the process exit code: 0 after a normal run, 2 for a command line that cannot be run (the
// usage is printed and nothing else happens), 1 when the game could not start.
int runProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace desktop
