#pragma once
// Counts the line ends of a text, unit by unit (bytes, or UTF-16 units), and names their
// kind: "LF", "CR LF", "CR", "none", or "mixed (12 CR LF, 3 LF)".

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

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
    // Adds a run of units (bytes or UTF-16 units) at once: a few passes that the library
    // makes fast, rather than a branch a unit.
    template <typename Unit>
    void addRun(std::basic_string_view<Unit> text) {
        if (text.empty()) return;
        if (afterCR_) {
            afterCR_ = false;
            if (text[0] == '\n') {
                ++crlf_;
                text.remove_prefix(1);
            } else {
                ++cr_;
            }
        }
        // One pass for both, in blocks short enough for counters of a byte, which the
        // compiler makes as wide as the machine's vectors.
        std::uint64_t lf = 0, cr = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = at + std::min<std::size_t>(text.size() - at, 255);
            std::uint8_t blockLF = 0, blockCR = 0;
            for (; at < end; ++at) {
                blockLF += text[at] == '\n';
                blockCR += text[at] == '\r';
            }
            lf += blockLF;
            cr += blockCR;
        }
        std::uint64_t pairs = 0;
        for (std::size_t at = cr && lf ? text.find('\r') : text.npos; at != text.npos;
             at = text.find('\r', at + 1)) {
            if (at + 1 < text.size() && text[at + 1] == '\n') ++pairs;
        }
        if (!text.empty() && text.back() == '\r') {
            afterCR_ = true;
            --cr;
        }
        lf_ += lf - pairs;
        crlf_ += pairs;
        cr_ += cr - pairs;
    }
    // The number of the line that the next unit stands on, counting from 1.
    std::uint64_t line() const { return lf_ + crlf_ + cr_ + (afterCR_ ? 1 : 0) + 1; }
    // Names the kind once every unit is added; a CR at the very end is a line end.
    std::string kind() const;

private:
    std::uint64_t lf_ = 0;
    std::uint64_t crlf_ = 0;
    std::uint64_t cr_ = 0;
    bool afterCR_ = false;
};

}  // namespace qvtext
