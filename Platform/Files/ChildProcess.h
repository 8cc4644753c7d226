#pragma once
// Programs started directly (posix_spawnp, never through a shell), each argument its own
// argv entry. Children that are left running are reaped later, so none stays a zombie past
// the next start. Private to Platform/.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qvplat {

// One program and its arguments, program first.
using Command = std::vector<std::string>;

struct ProcessResult {
    // 0, or the errno value that kept the program from starting (ENOENT: not found).
    int startError = 0;
    // The exit status, when the program ended in time with exit().
    std::optional<int> exitStatus;
    // Started and not yet ended when the call returned.
    bool running = false;
    std::string output;
};

// Starts argv[0] (a path, or a name looked up in PATH) and returns at once.
ProcessResult startProcess(const std::vector<std::string>& argv);
// Starts the program and waits up to `limit` for it to end; one still running then is left
// to run and reaped later.
ProcessResult runProcess(const std::vector<std::string>& argv, std::chrono::milliseconds limit);
// Starts the program and collects its standard output until it ends; one still running
// after `limit` is killed.
ProcessResult readProcessOutput(const std::vector<std::string>& argv,
                                std::chrono::milliseconds limit);

}  // namespace qvplat
