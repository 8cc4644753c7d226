#include "Tools/qvtext/Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "Tools/qvtext/Errors.h"

namespace qvtext {

namespace {

constexpr std::string_view kStandardOutputName = "(standard output)";
constexpr std::size_t kBufferSize = 64 * 1024;
// As the kernel follows links: a longer chain is a loop.
constexpr int kMaxLinks = 40;

// The descriptor that a path such as /dev/stdout, /dev/fd/1 or /proc/self/fd/1 stands for.
std::optional<int> openDescriptorNamed(std::string_view path) {
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view number = path.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        if (error == std::errc() && end == number.data() + number.size()) return fd;
    }
    return std::nullopt;
}

struct Target {
    std::string path;               // the file that links lead to, or the path itself
    std::optional<int> descriptor;  // when they lead to an open descriptor
};

// Follows symbolic links to what they name, so a link is kept and its file replaced.
Target resolve(const std::string& path) {
    std::filesystem::path current(path);
    for (int links = 0; links < kMaxLinks; ++links) {
        if (const auto fd = openDescriptorNamed(current.string())) return {current.string(), fd};
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error)) return {current.string(), {}};
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) return {current.string(), {}};
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {path, {}};
}

}  // namespace

Output::Output(const std::optional<std::string_view>& path, std::ostream& standardOutput)
    : name_(path ? std::string(*path) : std::string(kStandardOutputName)),
      stream_(&standardOutput) {
    if (path) openTarget(std::string(*path));
}

void Output::openTarget(const std::string& path) {
    stream_ = nullptr;
    buffer_.reserve(kBufferSize);
    const Target target = resolve(path);
    if (target.descriptor) {
        fd_ = *target.descriptor;
        return;
    }
    struct stat status {};
    const bool exists = stat(target.path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) throw fileError(name_, std::strerror(EISDIR));
    if (exists && !S_ISREG(status.st_mode)) {
        fd_ = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) throw fileError(name_, std::strerror(errno));
        ownsDescriptor_ = true;
        return;
    }
    // Messages name what the user typed, not where its links lead.
    temporary_ = std::make_unique<TemporaryFile>(target.path, name_);
    fd_ = temporary_->descriptor();
}

Output::~Output() {
    if (ownsDescriptor_) close(fd_);
}

void Output::write(std::string_view bytes) {
    if (stream_) {
        errno = 0;
        stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return failIfBad();
    }
    buffer_ += bytes;
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

void Output::commit() {
    if (stream_) {
        errno = 0;
        stream_->flush();
        return failIfBad();
    }
    flushBuffer();
    if (!temporary_) return;
    temporary_->replaceTarget();
    temporary_.reset();
}

void Output::flushBuffer() {
    std::string_view rest = buffer_;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw fileError(name_, std::strerror(written < 0 ? errno : EIO));
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    buffer_.clear();
}

int finishOutput(Output& output, AllInputs all) {
    if (all == AllInputs::NotRead) return kExitBadInput;
    output.commit();
    return kExitSuccess;
}

void Output::failIfBad() {
    if (stream_->fail()) throw fileError(name_, std::strerror(errno ? errno : EIO));
}

}  // namespace qvtext
