#pragma once
// The standard streams a command runs with; tests give it string streams.

#include <istream>
#include <ostream>

namespace qvtext {

struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

}  // namespace qvtext
