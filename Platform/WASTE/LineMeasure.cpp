// Lines in pixels: runs of a line, the distance of an offset from the line's left, the offset
// under a point, widths and heights; every pixel figure comes from the pixel hooks.

#include <algorithm>

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

constexpr UInt8 kReturn = 0x0D;
// PixelToChar's answer that the hit lies inside the run.
constexpr Fixed kHitInRun = -65536;

JustStyleCode positionOf(std::size_t index, std::size_t count) {
    if (count == 1) return onlyStyleRun;
    if (index == 0) return leftStyleRun;
    return index + 1 == count ? rightStyleRun : middleStyleRun;
}

}  // namespace

SInt32 TextEngine::lineEnd(SInt32 line) const {
    return line + 1 < lines.count() ? lines.start(line + 1) : text.length();
}

SInt32 TextEngine::contentEnd(SInt32 line) {
    const SInt32 end = lineEnd(line);
    return end > lines.start(line) && text.at(end - 1) == kReturn ? end - 1 : end;
}

SInt32 TextEngine::lineAtV(SInt32 v) const {
    const SInt32 below = v - dest.top;
    const SInt32 line = below < 0 ? -1 : below / lineHeight();
    return std::clamp(line, 0, lines.count() - 1);
}

std::vector<LineRun> TextEngine::runsOf(SInt32 line) {
    const SInt32 from = lines.start(line);
    const SInt32 to = contentEnd(line);
    std::vector<LineRun> runs;
    for (SInt32 at = from; at < to || runs.empty();) {
        const SInt32 end = to - at > kWERunBytes ? boundaryNear(at + kWERunBytes, at) : to;
        runs.push_back(LineRun{.start = at, .end = end});
        at = end;
    }
    for (std::size_t index = 0; index < runs.size(); ++index) {
        runs[index].position = positionOf(index, runs.size());
    }
    return runs;
}

SInt32 TextEngine::xOf(SInt32 line, SInt32 offset) {
    SInt32 x = 0;
    for (const LineRun& run : runsOf(line)) {
        const SInt32 length = run.end - run.start;
        if (length == 0) break;
        const char* bytes = text.span(run.start, length);
        if (!bytes) break;
        if (offset <= run.end) {
            return x +
                   hooks.pixelOf(bytes, length, std::max(offset - run.start, 0), run.position, x);
        }
        x += hooks.pixelOf(bytes, length, length, run.position, x);
    }
    return x;
}

SInt32 TextEngine::offsetAtX(SInt32 line, SInt32 x, SInt8* edge) {
    *edge = kWELeadingEdge;
    const SInt32 from = lines.start(line);
    if (x < 0) return from;
    Fixed width = static_cast<Fixed>(x) << 16;
    for (const LineRun& run : runsOf(line)) {
        const SInt32 length = run.end - run.start;
        const char* bytes = length > 0 ? text.span(run.start, length) : nullptr;
        if (!bytes) break;
        const SInt32 runX = x - (width >> 16);
        const SInt32 offset = hooks.offsetAt(bytes, length, &width, edge, run.position, runX);
        if (width == kHitInRun) return characterStart(run.start + std::clamp(offset, 0, length));
    }
    *edge = kWETrailingEdge;
    return contentEnd(line);
}

SInt32 TextEngine::offsetAtPoint(Point point, SInt8* edge) {
    *edge = kWELeadingEdge;
    if (point.v < dest.top) return 0;
    if (point.v >= lineTop(lines.count())) {
        *edge = kWETrailingEdge;
        return text.length();
    }
    return offsetAtX(lineAtV(point.v), point.h - dest.left, edge);
}

}  // namespace qvplat

using qvplat::PortFocus;

long WEGetHeight(long startLine, long endLine, WEReference we) {
    if (!we) return 0;
    const long count = we->lines.count();
    const long from = std::clamp(startLine, 0L, count);
    const long to = std::clamp(endLine, 0L, count);
    return to > from ? (to - from) * we->lineHeight() : 0;
}

long WEGetMaxLineWidth(WEReference we) {
    if (!we) return 0;
    PortFocus focus(*we);
    return we->lines.maxWidth([we](SInt32 line) { return we->xOf(line, we->contentEnd(line)); });
}

long WEOffsetToLine(long offset, WEReference we) {
    if (!we) return 0;
    return we->lines.lineOf(static_cast<SInt32>(std::clamp(offset, 0L, long{we->text.length()})));
}

void WEGetLineRange(long lineIndex, long* lineStart, long* lineEnd, WEReference we) {
    if (!we) return;
    const auto line = static_cast<SInt32>(std::clamp(lineIndex, 0L, long{we->lines.count() - 1}));
    if (lineStart) *lineStart = we->lines.start(line);
    if (lineEnd) *lineEnd = we->lineEnd(line);
}

long WECountLines(WEReference we) { return we ? we->lines.count() : 0; }
