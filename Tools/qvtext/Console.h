#pragma once
// The standard streams a command runs with, and what is known of them; tests give it string
// streams and say what the streams stand for.

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>

namespace qvtext {

struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Progress lines are for a person watching: only an error stream on a terminal that
    // the output does not go to gets them (showsProgress).
    bool errIsTerminal = false;
    // What is left to read of standard input when it is a regular file.
    std::optional<std::uint64_t> inSize = {};
};

}  // namespace qvtext
