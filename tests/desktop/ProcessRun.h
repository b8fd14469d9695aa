// Runs the built program as a child process with an environment of the test's choosing, and
// collects its exit code and both output streams.
#pragma once

#include <string>
#include <sys/types.h>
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

// Starts `program` in the background with this test's environment; its standard output goes to the
// file `outFile`, its standard error to `outFile` + ".err". -1 when it could not start.
pid_t startProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& outFile);
// Waits for a process started so; its exit code, -1 when it did not exit normally.
int waitForProcess(pid_t pid);

// The environment of this test less the named variables.
std::vector<std::string> environmentWithout(const std::vector<std::string>& names);

} // namespace desktop_test
