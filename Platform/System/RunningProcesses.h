#pragma once
// The processes running on the machine, read from /proc. Private to Platform/.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// '????', written out: the literal would read as a trigraph.
inline constexpr OSType kUnknownCode = 0x3F3F3F3F;

struct ProcessFacts {
    // The bundle folder's name for a bundled program, else the command name; UTF-8.
    std::string name;
    OSType type = kUnknownCode;
    OSType creator = kUnknownCode;
    pid_t parent = 0;
    // The application on disk: the bundle folder of a bundled program, else the program
    // file; empty when it cannot be read (another user's process).
    std::string application;
};

// Ascending.
std::vector<pid_t> runningProcessIds();
// Nothing once the process has ended.
std::optional<ProcessFacts> processFacts(pid_t pid);

}  // namespace qvplat
