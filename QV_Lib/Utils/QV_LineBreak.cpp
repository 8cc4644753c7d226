#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "Platform/Graphics/TextDrawing.h"
#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Utils/QV_Utils.h"

namespace {

// Widths past what 16.16 fixed point holds are held at its ends.
Fixed fixedWidth(int width) {
    constexpr int kLargest = std::numeric_limits<Fixed>::max() >> 16;
    constexpr int kSmallest = std::numeric_limits<Fixed>::min() >> 16;
    return static_cast<Fixed>(std::clamp(width, kSmallest, kLargest)) << 16;
}

// The line end at `at` (CR LF, CR or LF) and its length; 0 when there is none.
std::size_t lineEndLength(std::string_view text, std::size_t at) {
    if (text[at] == '\n') return 1;
    if (text[at] != '\r') return 0;
    return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// The hard lines, each without its line end; no line after a line end at the very end.
std::vector<QV_LineRec> hardLines(std::string_view text) {
    std::vector<QV_LineRec> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A second byte that reads as CR or LF belongs to its character.
        if (qvlib::isFirstByte(text, at)) {
            at += qvlib::characterLength(text, at);
        } else if (std::size_t ending = lineEndLength(text, at)) {
            lines.push_back({static_cast<SInt32>(start), static_cast<SInt32>(at)});
            at += ending;
            start = at;
        } else {
            ++at;
        }
    }
    if (start < text.size()) {
        lines.push_back({static_cast<SInt32>(start), static_cast<SInt32>(text.size())});
    }
    return lines;
}

// Each call measures from the current line's start with the whole width: the breaker always
// moves on by at least one character there, so every round makes progress.
void wrap(const char* text, QV_LineRec hard, int width, std::vector<QV_LineRec>& lines) {
    SInt32 start = hard.start;
    for (;;) {
        Fixed left = fixedWidth(width);
        SInt32 offset = 1;  // the first run of a line
        const SInt32 rest = hard.end - start;
        Ptr bytes = const_cast<char*>(text + start);
        if (StyledLineBreak(bytes, rest, 0, rest, 0, &left, &offset) == smBreakOverflow) break;
        // A break at the very end (a last character wider than the width, or spaces hanging
        // past it) leaves no next line.
        if (offset >= rest) break;
        lines.push_back({start, start + offset});
        start += offset;
    }
    lines.push_back({start, hard.end});
}

}  // namespace

int GetLineBreak(const char* text, int width, std::vector<QV_LineRec>& lines) {
    lines.clear();
    const std::string_view all = text ? std::string_view(text, std::strlen(text)) : "";
    for (const QV_LineRec& hard : hardLines(all)) wrap(all.data(), hard, width, lines);
    return static_cast<int>(lines.size());
}
