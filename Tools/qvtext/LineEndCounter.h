#pragma once
// Counts the line ends of a text, unit by unit (bytes, or UTF-16 units), and names their
// kind: "LF", "CR LF", "CR", "none", or "mixed (12 CR LF, 3 LF)".

#include <cstdint>
#include <string>

namespace qvtext {

class LineEndCounter {
public:
    void add(char32_t unit) {
        if (afterCR_) {
            afterCR_ = false;
            if (unit == '\n') {
                ++crlf_;
                return;
            }
            ++cr_;
        }
        if (unit == '\r') afterCR_ = true;
        if (unit == '\n') ++lf_;
    }
    // Names the kind once every unit is added; a CR at the very end is a line end.
    std::string kind() const;

private:
    std::uint64_t lf_ = 0;
    std::uint64_t crlf_ = 0;
    std::uint64_t cr_ = 0;
    bool afterCR_ = false;
};

}  // namespace qvtext
