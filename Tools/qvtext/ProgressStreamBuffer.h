#pragma once
// Reads through another stream buffer and tells a Progress how much has been read, so any
// command's input shows its progress without the command knowing.

#include <array>
#include <streambuf>

#include "Tools/qvtext/Progress.h"

namespace qvtext {

class ProgressStreamBuffer : public std::streambuf {
public:
    ProgressStreamBuffer(std::streambuf& source, Progress& progress)
        : source_(source), progress_(progress) {}

protected:
    int_type underflow() override;

private:
    std::streambuf& source_;
    Progress& progress_;
    std::array<char, 64 * 1024> buffer_{};
};

}  // namespace qvtext
