#include "Tools/qvtext/Output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Tools/qvtext/Errors.h"

namespace qvtext {

namespace {

constexpr std::string_view kStandardOutputName = "(standard output)";

std::string temporaryPattern(const std::string& path) {
    const std::filesystem::path target(path);
    return (target.parent_path() / ("." + target.filename().string() + ".qvtext-XXXXXX")).string();
}

// mkstemp makes the file private; the output gets the mode any new file would get.
void giveUsualMode(int fd) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

}  // namespace

Output::Output(const std::optional<std::string_view>& path, std::ostream& standardOutput)
    : name_(path ? std::string(*path) : std::string(kStandardOutputName)),
      stream_(&standardOutput) {
    if (!path) return;
    path_ = *path;
    std::string pattern = temporaryPattern(path_);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw fileError(path_, std::strerror(errno));
    giveUsualMode(fd);
    close(fd);
    temporaryPath_ = pattern;
    file_.open(temporaryPath_, std::ios::binary | std::ios::trunc);
    stream_ = &file_;
    failIfBad();
}

Output::~Output() {
    if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
}

void Output::write(std::string_view bytes) {
    errno = 0;
    stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    failIfBad();
}

void Output::commit() {
    errno = 0;
    stream_->flush();
    failIfBad();
    if (temporaryPath_.empty()) return;
    file_.close();
    failIfBad();
    if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        throw fileError(path_, std::strerror(errno));
    }
    temporaryPath_.clear();
}

void Output::failIfBad() {
    if (stream_->fail()) throw fileError(name_, std::strerror(errno ? errno : EIO));
}

}  // namespace qvtext
