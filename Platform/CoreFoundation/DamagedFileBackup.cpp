#include "Platform/CoreFoundation/DamagedFileBackup.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace qvplat {
namespace {

// Tries this many names for one second before giving up.
constexpr int kAttempts = 100;

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    char stamp[32] = "";
    if (gmtime_r(&now, &parts)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    return stamp;
}

}  // namespace

std::optional<std::filesystem::path> keepDamagedFile(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // A hard link rather than a rename: the file keeps its place until its replacement
        // is written, and link() never replaces a name that is already there.
        if (link(file.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace qvplat
