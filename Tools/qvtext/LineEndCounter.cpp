#include "Tools/qvtext/LineEndCounter.h"

#include <array>
#include <utility>

namespace qvtext {

std::string LineEndCounter::kind() const {
    const std::array<std::pair<const char*, std::uint64_t>, 3> counts{{
        {"CR LF", crlf_},
        {"LF", lf_},
        {"CR", cr_ + (afterCR_ ? 1 : 0)},
    }};
    std::string present;
    int kinds = 0;
    for (const auto& [name, count] : counts) {
        if (count == 0) continue;
        present += (kinds++ ? ", " : "") + std::to_string(count) + " " + name;
    }
    if (kinds == 0) return "none";
    if (kinds > 1) return "mixed (" + present + ")";
    for (const auto& [name, count] : counts) {
        if (count > 0) return name;
    }
    return "none";
}

}  // namespace qvtext
