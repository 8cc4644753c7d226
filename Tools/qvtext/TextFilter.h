#pragma once
// What a command does to Shift-JIS text, a piece at a time. The pieces come from a
// LineCutter: whole characters, ending at a line end unless a long line had to be cut or
// the input ended; never ending in a CR before the end of the input, so a CR LF is never
// split between two pieces.

#include <string>
#include <string_view>

namespace qvtext {

// Whether a line too long for one piece may be cut inside. A cut falls only where no
// character joins the one after it, so a filter that works character by character sees no
// difference; one that needs whole lines keeps them, and its memory grows with the longest.
enum class LongLines { Cut, Keep };

class TextFilter {
public:
    virtual ~TextFilter() = default;
    virtual LongLines longLines() const { return LongLines::Cut; }
    // Appends to `out` what the filter makes of `text`, in Shift-JIS, in whole characters.
    virtual void filter(std::string_view text, std::string& out) = 0;
    // Once an input's text is all filtered: the next input starts afresh.
    virtual void endInput() {}
};

}  // namespace qvtext
