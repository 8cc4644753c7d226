#pragma once
// The progress line shown on a terminal while a large input is read:
// "\rqvtext: 37% (12.3 of 33.1 MB)", redrawn at most a few times a second and cleared at
// the end, so what follows on the terminal starts on a clean line.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>

namespace qvtext {

// Inputs larger than this get a progress line.
inline constexpr std::uint64_t kProgressThreshold = 4u << 20;

// Whether a progress line may go to the error stream `err`: only a person watching wants
// one, so `err` must be a terminal, and one that the output `out` is not written to, lest
// the line land among the output.
bool showsProgress(int out, int err);

class Progress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    Progress(std::ostream& err, std::uint64_t total, Clock clock = std::chrono::steady_clock::now);
    // Clears the line, also when a command stops with an error, before the error is told.
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void advance(std::uint64_t bytes);

private:
    void draw();
    void clear();

    std::ostream& err_;
    std::uint64_t total_;
    std::uint64_t done_ = 0;
    Clock clock_;
    std::chrono::steady_clock::time_point lastDrawn_;
    std::size_t drawnLength_ = 0;  // 0 while nothing is shown
};

}  // namespace qvtext
