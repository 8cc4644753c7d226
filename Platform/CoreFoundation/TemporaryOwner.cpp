#include "Platform/CoreFoundation/TemporaryOwner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace qvplat {
namespace {

struct Owner {
    pid_t pid = 0;
    unsigned long long started = 0;
};

template <class Number>
std::optional<Number> numberIn(std::string_view digits) {
    Number value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// When a running process started, in clock ticks since the system did; nothing for a
// process that does not run, or where /proc cannot tell.
std::optional<unsigned long long> startTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The command name, the second field, is in parentheses and may hold both spaces and
    // parentheses; the start time is the 22nd field.
    std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) return std::nullopt;
    }
    return numberIn<unsigned long long>(field);
}

std::optional<Owner> parse(std::string_view text) {
    std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::optional<pid_t> pid = numberIn<pid_t>(text.substr(0, dash));
    std::optional<unsigned long long> started = numberIn<unsigned long long>(text.substr(dash + 1));
    if (!pid || *pid <= 0 || !started) return std::nullopt;
    return Owner{*pid, *started};
}

bool isRunning(const Owner& owner) {
    if (kill(owner.pid, 0) != 0 && errno == ESRCH) return false;
    std::optional<unsigned long long> started = startTime(owner.pid);
    // Without a start time to compare, the process id is all there is to go by.
    return !started || *started == owner.started;
}

}  // namespace

std::string currentOwner() {
    // Computed again in a forked child, which is an owner of its own.
    static pid_t known = 0;
    static std::string owner;
    pid_t pid = getpid();
    if (pid != known) {
        owner = std::to_string(pid) + "-" + std::to_string(startTime(pid).value_or(0));
        known = pid;
    }
    return owner;
}

bool isOwner(std::string_view text) { return parse(text).has_value(); }

bool holdInUse(int descriptor) { return flock(descriptor, LOCK_SH | LOCK_NB) == 0; }

bool removeIfAbandoned(const std::filesystem::path& path, std::string_view owner) {
    std::optional<Owner> parsed = parse(owner);
    if (!parsed || isRunning(*parsed)) return false;
    int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool removed = false;
    // Granted only when nobody holds the temporary in use.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        removed = !error;
    }
    close(descriptor);
    return removed;
}

}  // namespace qvplat
