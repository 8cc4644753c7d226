#include "Tools/qvtext/Progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace qvtext {

namespace {

constexpr std::chrono::milliseconds kRedrawInterval{250};

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

Progress::Progress(std::ostream& err, std::uint64_t total, Clock clock)
    : err_(err), total_(total), clock_(std::move(clock)) {}

Progress::~Progress() { clear(); }

void Progress::advance(std::uint64_t bytes) {
    done_ += bytes;
    const auto now = clock_();
    if (drawnLength_ > 0 && now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    draw();
}

void Progress::draw() {
    // A file that grows while it is read must not show more than all of it.
    const std::uint64_t done = std::min(done_, total_);
    const std::uint64_t percent = total_ == 0 ? 100 : done * 100 / total_;
    const std::string line = "qvtext: " + std::to_string(percent) + "% (" + megabytes(done) +
                             " of " + megabytes(total_) + " MB)";
    // Blanks cover the end of a longer line drawn before.
    const std::size_t padding = drawnLength_ > line.size() ? drawnLength_ - line.size() : 0;
    err_ << '\r' << line << std::string(padding, ' ') << std::flush;
    drawnLength_ = line.size() + padding;
}

void Progress::clear() {
    if (drawnLength_ == 0) return;
    err_ << '\r' << std::string(drawnLength_, ' ') << '\r' << std::flush;
    drawnLength_ = 0;
}

bool showsProgress(int out, int err) {
    if (isatty(err) != 1) return false;
    if (isatty(out) != 1) return true;
    struct stat outStatus {
    }, errStatus{};
    if (fstat(out, &outStatus) != 0 || fstat(err, &errStatus) != 0) return false;
    return outStatus.st_rdev != errStatus.st_rdev;
}

}  // namespace qvtext
