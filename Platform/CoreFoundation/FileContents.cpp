#include "Platform/CoreFoundation/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qvplat {
namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::optional<std::vector<unsigned char>> readFileContents(const std::filesystem::path& path,
                                                           int* error) {
    auto failed = [error](int code) {
        if (error) *error = code;
        return std::nullopt;
    };
    // Opening a FIFO blocks until a writer comes, unless it is opened without blocking; the
    // type is checked on what was opened, so a name swapped meanwhile cannot slip through.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) return failed(errno);
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return failed(errno);
    if (!S_ISREG(info.st_mode)) return failed(EISDIR);
    // Some file systems (network, FUSE) honour O_NONBLOCK on regular files too.
    const int flags = fcntl(file.get(), F_GETFL);
    if (flags < 0 || fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return failed(errno);
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    unsigned char chunk[65536];
    for (;;) {
        ssize_t got = read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(errno);
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

std::string readFailureText(int error) {
    return error == EISDIR ? "not a regular file" : std::strerror(error);
}

}  // namespace qvplat
