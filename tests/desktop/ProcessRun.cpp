/*
 * Starts child programs with posix_spawn and reports how they ended. runProcess blocks until its
 * child has ended and returns the exit code with both output streams, collected through temporary
 * files. startProcess returns at once with a pid, which the caller hands to waitForProcess for the
 * exit code and to reap the child. Both build their argument arrays with the program's path first.
 */
#include "ProcessRun.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace desktop_test {
namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and not be changed meanwhile. The closing null ends the array for posix_spawn: two strings give
// three entries.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

ProcessOutcome runProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& environment) {
    ProcessOutcome outcome;
    // Both streams go to files: a chatty child cannot block on a full pipe.
    char outName[] = "/tmp/qbp-run-out-XXXXXX";
    char errName[] = "/tmp/qbp-run-err-XXXXXX";
    // mkstemp writes the chosen name over the X's, so the arrays must be writable; unlink needs
    // those names at the end.
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its standard input meets end of file at once instead of waiting for a
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = environment;
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(envp);
    pid_t pid = 0;
    // posix_spawn returns its error number rather than setting errno, and does not search PATH, so
    // program must be a path.
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        pid_t waited = 0;
        do {
            waited = waitpid(pid, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // A child ended by a signal has no exit code, so the outcome keeps its -1.
        if (waited == pid && WIFEXITED(status)) outcome.code = WEXITSTATUS(status);
    }
    // The child wrote through duplicates that share these descriptors' offsets, which now stand at
    // the end of its output; without the rewind readAll would find nothing.
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    outcome.out = readAll(outFd);
    outcome.err = readAll(errFd);
    close(outFd);
    close(errFd);
    unlink(outName);
    unlink(errName);
    return outcome;
}

pid_t startProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& outFile) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvPointers = pointers(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (outFile + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    // A failed spawn leaves pid unspecified, hence the reset to -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitForProcess(pid_t pid) {
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> environmentWithout(const std::vector<std::string>& names) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // The whole name is compared, not a prefix: dropping HOME keeps HOME_X=1. An entry without
        // an equals sign counts as a name in full, since substr then takes everything.
        const std::string name = text.substr(0, text.find('='));
        bool dropped = false;
        for (const std::string& n : names)
            dropped = dropped || n == name;
        if (!dropped) result.push_back(text);
    }
    return result;
}

} // namespace desktop_test
