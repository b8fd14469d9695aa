// Runs the built program as a child process with an environment of the test's choosing, and
// collects its exit code and both output streams.
#pragma once

#include <string>
#include <vector>

namespace desktop_test {

struct ProcessOutcome {
    int code = -1; // the exit code; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// `environment` holds "NAME=value" entries and replaces the test's own environment.
ProcessOutcome runProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment);

// The environment of this test less the named variables.
std::vector<std::string> environmentWithout(const std::vector<std::string>& names);

} // namespace desktop_test
