// Drawing lines: each one erased, its selection highlighted (framed when the engine is
// inactive and outlines it), its text drawn, its marked text underlined and the caret (and a
// drag's drop caret) painted, within the view and the port's clip. Damage is drawn once, only
// where the view shows it.

#include <algorithm>
#include <optional>
#include <utility>

#include "Platform/Graphics/Appearance.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

constexpr RGBColor kSelectedTextColour{0xFFFF, 0xFFFF, 0xFFFF};

short coordinate(SInt32 value) { return static_cast<short>(std::clamp(value, -32767, 32767)); }

Rect rectOf(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    return Rect{.top = coordinate(top),
                .left = coordinate(left),
                .bottom = coordinate(bottom),
                .right = coordinate(right)};
}

RGBColor highlightColour() {
    RGBColor colour{};
    GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &colour);
    return colour;
}

void paint(const Rect& r, const RGBColor& colour) {
    RGBForeColor(&colour);
    PaintRect(&r);
}

// The current clip narrowed to a rectangle for the length of the scope.
class ClipScope {
public:
    explicit ClipScope(const Rect& r) : saved_(NewRgn()) {
        GetClip(saved_);
        RgnHandle clip = NewRgn();
        RectRgn(clip, &r);
        SectRgn(clip, saved_, clip);
        SetClip(clip);
        DisposeRgn(clip);
    }
    ~ClipScope() {
        SetClip(saved_);
        DisposeRgn(saved_);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    RgnHandle saved_;
};

class LinePainter {
public:
    LinePainter(TextEngine& engine, SInt32 line)
        : engine_(engine),
          line_(line),
          top_(engine.lineTop(line)),
          baseline_(top_ + engine.metrics.ascent) {}

    void paint() {
        const Rect whole = bandOf(line_, engine_.view.left - engine_.dest.left,
                                  engine_.view.right - engine_.dest.left);
        engine_.hooks.eraseRect(whole);
        const std::optional<std::pair<SInt32, SInt32>> selected = selectedSpan(line_);
        if (selected && engine_.active) {
            const Rect band = bandOf(line_, selected->first, selected->second);
            qvplat::paint(band, highlightColour());
            drawText(engine_.style.tsColor);
            ClipScope clip(band);
            drawText(kSelectedTextColour);
        } else {
            drawText(engine_.style.tsColor);
            if (selected && engine_.feature(weFOutlineHilite)) outlineSelection(whole);
        }
        underlineMarked();
        paintCaret();
        paintDropCaret();
    }

private:
    // The line's height between two distances from the destination's left.
    Rect bandOf(SInt32 line, SInt32 fromX, SInt32 toX) const {
        const SInt32 top = engine_.lineTop(line);
        return rectOf(engine_.dest.left + fromX, top, engine_.dest.left + toX,
                      top + engine_.lineHeight());
    }

    // The selected part of a line, as distances from the destination's left; a selection
    // that goes on past the line reaches the view's right edge.
    std::optional<std::pair<SInt32, SInt32>> selectedSpan(SInt32 line) {
        const SInt32 start = engine_.selectionStart();
        const SInt32 end = engine_.selectionEnd();
        const SInt32 lineStart = engine_.lines.start(line);
        const SInt32 lineEnd = engine_.lineEnd(line);
        if (start == end || end <= lineStart || start >= lineEnd) return std::nullopt;
        const bool goesOn =
            end > engine_.contentEnd(line) || (end >= lineEnd && line + 1 < engine_.lines.count());
        const SInt32 from = start <= lineStart ? 0 : engine_.xOf(line, start);
        const SInt32 to = goesOn ? engine_.view.right - engine_.dest.left : engine_.xOf(line, end);
        return std::make_pair(from, std::max(from, to));
    }

    // Runs wholly left of the view are measured, not drawn; drawing stops past its right.
    void drawText(const RGBColor& colour) {
        RGBForeColor(&colour);
        const std::vector<LineRun> runs = engine_.runsOf(line_);
        SInt32 x = 0;
        for (const LineRun& run : runs) {
            const SInt32 length = run.end - run.start;
            const char* bytes = length > 0 ? engine_.text.span(run.start, length) : nullptr;
            if (!bytes) break;
            const SInt32 width =
                runs.size() > 1 ? engine_.hooks.pixelOf(bytes, length, length, run.position, x) : 0;
            if (runs.size() == 1 || engine_.dest.left + x + width > engine_.view.left) {
                MoveTo(coordinate(engine_.dest.left + x), coordinate(baseline_));
                engine_.hooks.draw(bytes, length, run.position);
            }
            x += width;
            if (engine_.dest.left + x > engine_.view.right) break;
        }
    }

    // The edge of the selection's area on this line and the lines next to it.
    void outlineSelection(const Rect& whole) {
        RgnHandle area = NewRgn();
        RgnHandle band = NewRgn();
        for (SInt32 line = std::max(line_ - 1, 0);
             line <= std::min(line_ + 1, engine_.lines.count() - 1); ++line) {
            if (auto span = selectedSpan(line)) {
                const Rect r = bandOf(line, span->first, span->second);
                RectRgn(band, &r);
                UnionRgn(area, band, area);
            }
        }
        RgnHandle inner = NewRgn();
        CopyRgn(area, inner);
        for (auto [dh, dv] :
             {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            CopyRgn(area, band);
            OffsetRgn(band, static_cast<short>(dh), static_cast<short>(dv));
            SectRgn(inner, band, inner);
        }
        DiffRgn(area, inner, area);
        ClipScope clip(whole);
        const RGBColor colour = highlightColour();
        RGBForeColor(&colour);
        PaintRgn(area);
        DisposeRgn(inner);
        DisposeRgn(band);
        DisposeRgn(area);
    }

    // Clauses being converted take a thick line, the rest a thin one, with a gap between
    // neighbours.
    void underlineMarked() {
        const MarkedText& marked = engine_.marked;
        if (!marked.active) return;
        const SInt32 lineStart = engine_.lines.start(line_);
        const SInt32 lineEnd = engine_.contentEnd(line_);
        for (const MarkedRange& range : marked.ranges) {
            const SInt32 from = std::max(marked.start + range.start, lineStart);
            const SInt32 to = std::min(marked.start + range.end, lineEnd);
            if (from >= to) continue;
            const bool selected = range.hilite == kTSMHiliteSelectedConvertedText ||
                                  range.hilite == kTSMHiliteSelectedRawText;
            const SInt32 thickness = selected ? 2 : 1;
            const SInt32 v = std::min(baseline_ + 2, top_ + engine_.lineHeight() - thickness);
            const SInt32 left = engine_.dest.left + engine_.xOf(line_, from);
            const SInt32 right = engine_.dest.left + engine_.xOf(line_, to);
            qvplat::paint(rectOf(left + 1, v, right - 1, v + thickness), engine_.style.tsColor);
        }
    }

    void paintCaret() {
        if (!engine_.active || !engine_.selectionEmpty() || !engine_.caretShown) return;
        if (engine_.caretLine() != line_) return;
        const SInt32 x = engine_.dest.left + engine_.xOf(line_, engine_.selection.active);
        qvplat::paint(rectOf(x, top_, x + 1, top_ + engine_.lineHeight()), engine_.style.tsColor);
    }

    // Where a drag over the view would put its text.
    void paintDropCaret() {
        if (engine_.dropOffset < 0 || engine_.lines.lineOf(engine_.dropOffset) != line_) return;
        const SInt32 x = engine_.dest.left + engine_.xOf(line_, engine_.dropOffset);
        qvplat::paint(rectOf(x, top_, x + 1, top_ + engine_.lineHeight()), engine_.style.tsColor);
    }

    TextEngine& engine_;
    SInt32 line_;
    SInt32 top_;
    SInt32 baseline_;
};

// Erases the parts of the area above the first line and below the last.
void eraseAroundText(TextEngine& engine, const Rect& area) {
    const SInt32 top = engine.lineTop(0);
    if (top > area.top) {
        engine.hooks.eraseRect(
            rectOf(area.left, area.top, area.right, std::min<SInt32>(top, area.bottom)));
    }
    const SInt32 bottom = engine.lineTop(engine.lines.count());
    if (bottom < area.bottom) {
        engine.hooks.eraseRect(
            rectOf(area.left, std::max<SInt32>(bottom, area.top), area.right, area.bottom));
    }
}

}  // namespace

SInt32 TextEngine::caretLine() { return lines.lineOf(selection.active); }

void TextEngine::flush() {
    if (damage.empty()) return;
    PortFocus focus(*this);
    if (!focus.ready() || damage.all()) {
        damage.clear();
        if (focus.ready()) drawArea(nullptr);
        return;
    }
    const Rect area = viewBounds();
    focus.clipTo(area);
    const SInt32 first = lineAtV(area.top);
    const SInt32 last = lineAtV(area.bottom - 1);
    std::vector<bool> damaged(static_cast<std::size_t>(last - first + 1), false);
    bool below = false;
    for (auto [from, to] : damage.stretches()) {
        below = below || to == Damage::kToEnd;
        const SInt32 fromLine = lines.lineOf(std::clamp(from, 0, text.length()));
        const SInt32 toLine = to == Damage::kToEnd ? lines.count() - 1
                                                   : lines.lineOf(std::clamp(to, 0, text.length()));
        for (SInt32 line = std::max(fromLine, first); line <= std::min(toLine, last); ++line) {
            damaged[static_cast<std::size_t>(line - first)] = true;
        }
    }
    damage.clear();
    for (SInt32 line = first; line <= last; ++line) {
        if (damaged[static_cast<std::size_t>(line - first)]) LinePainter(*this, line).paint();
    }
    if (below) eraseAroundText(*this, area);
}

void TextEngine::drawArea(RgnHandle region) {
    PortFocus focus(*this);
    if (!focus.ready()) return;
    Rect area = viewBounds();
    if (region) {
        Rect bounds{};
        GetRegionBounds(region, &bounds);
        if (!SectRect(&area, &bounds, &area)) return;
    }
    focus.clipTo(viewBounds(), region);
    for (SInt32 line = lineAtV(area.top); line <= lineAtV(area.bottom - 1); ++line) {
        LinePainter(*this, line).paint();
    }
    eraseAroundText(*this, area);
}

}  // namespace qvplat

void WEUpdate(RgnHandle updateRgn, WEReference we) {
    if (we) we->drawArea(updateRgn);
}
