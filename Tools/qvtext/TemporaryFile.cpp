#include "Tools/qvtext/TemporaryFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Tools/qvtext/Errors.h"

namespace qvtext {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM};

// A signal handler may use only what is async-signal-safe: the path waits in a fixed
// buffer, and unlink, signal and raise are safe.
char gPendingPath[PATH_MAX + 1];
struct sigaction gPreviousActions[std::size(kCleanedSignals)];

void removePendingAndDie(int signal) {
    if (gPendingPath[0] != '\0') unlink(gPendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchSignals(const std::string& path) {
    if (path.size() > PATH_MAX) return;
    std::memcpy(gPendingPath, path.c_str(), path.size() + 1);
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
        sigaction(kCleanedSignals[i], &action, &gPreviousActions[i]);
    }
}

void stopWatchingSignals() {
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
        sigaction(kCleanedSignals[i], &gPreviousActions[i], nullptr);
    }
    gPendingPath[0] = '\0';
}

// The replacement keeps what the file it replaces had: its mode and, where this user may
// give them, its owner and group. A new file gets the mode any new file would get.
void giveTargetsOwnerAndMode(int fd, const std::string& target) {
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        return;
    }
    // Owner first: a change of owner clears the set-user and set-group bits.
    if (fchown(fd, status.st_uid, status.st_gid) != 0) {
        // Another owner is not ours to give; the group may still be.
        [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), status.st_gid);
    }
    fchmod(fd, status.st_mode & 07777);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target, std::string_view name)
    : target_(target), name_(name) {
    const std::filesystem::path place(target);
    path_ = (place.parent_path() / ("." + place.filename().string() + ".qvtext-XXXXXX")).string();
    // mkstemp creates the file exclusively, readable by this user alone until it has the
    // target's mode.
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) throw fileError(name_, std::strerror(errno));
    watchSignals(path_);
    giveTargetsOwnerAndMode(fd_, target_);
}

TemporaryFile::~TemporaryFile() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
    stopWatchingSignals();
}

void TemporaryFile::replaceTarget() {
    const bool flushed = fsync(fd_) == 0;
    const int error = errno;
    const bool closed = close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!flushed || !closed || std::rename(path_.c_str(), target_.c_str()) != 0) {
        const int reason = !flushed ? error : !closed ? closeError : errno;
        unlink(path_.c_str());
        stopWatchingSignals();
        throw fileError(name_, std::strerror(reason));
    }
    stopWatchingSignals();
}

}  // namespace qvtext
