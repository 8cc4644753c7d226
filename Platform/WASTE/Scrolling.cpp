// Scrolling: the destination moves under the view; the pixels still shown move with it and
// only the uncovered part is drawn. Keeping the selection in view, and the keys that scroll.

#include <algorithm>
#include <cstdlib>

#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {

void TextEngine::scrollBy(SInt32 h, SInt32 v) {
    if (h == 0 && v == 0) return;
    // What is still to be drawn goes where it stands before the pixels move.
    flush();
    WEOffsetLongRect(&dest, h, v);
    {
        PortFocus focus(*this);
        if (focus.ready()) {
            const Rect area = viewBounds();
            const SInt32 width = area.right - area.left;
            const SInt32 height = area.bottom - area.top;
            if (std::abs(h) < width && std::abs(v) < height) {
                Rect shown = area;
                OffsetRect(&shown, static_cast<short>(h), static_cast<short>(v));
                SectRect(&shown, &area, &shown);
                Rect from = shown;
                OffsetRect(&from, static_cast<short>(-h), static_cast<short>(-v));
                focus.clipTo(area);
                const BitMap* bits = GetPortBitMapForCopyBits(port);
                CopyBits(bits, bits, &from, &shown, srcCopy, nullptr);
                RgnHandle uncovered = NewRgn();
                RgnHandle moved = NewRgn();
                RectRgn(uncovered, &area);
                RectRgn(moved, &shown);
                DiffRgn(uncovered, moved, uncovered);
                drawArea(uncovered);
                DisposeRgn(moved);
                DisposeRgn(uncovered);
            } else {
                drawArea(nullptr);
            }
        }
    }
    hooks.scrolled();
}

void TextEngine::showSelection() {
    if (!feature(weFAutoScroll)) return;
    const SInt32 line = lines.lineOf(selection.active);
    const SInt32 top = lineTop(line);
    const SInt32 bottom = top + lineHeight();
    SInt32 v = 0;
    if (top < view.top || bottom - top > view.bottom - view.top) {
        v = view.top - top;
    } else if (bottom > view.bottom) {
        v = view.bottom - bottom;
    }
    SInt32 h = 0;
    // A wrapped text fits the destination's width; only a text that does not wrap scrolls
    // sideways, a quarter of the view past the caret, so typing does not scroll at each key.
    if (!wraps()) {
        const SInt32 x = dest.left + xOf(line, selection.active);
        const SInt32 step = (view.right - view.left) / 4;
        if (x < view.left) {
            h = std::min(view.left - x + step, view.left - dest.left);
        } else if (x >= view.right) {
            h = view.right - 1 - x - step;
        }
    }
    scrollBy(h, v);
}

}  // namespace qvplat

using qvplat::PortFocus;

void WEScroll(long hOffset, long vOffset, WEReference we) {
    if (!we) return;
    PortFocus focus(*we);
    we->scrollBy(static_cast<SInt32>(hOffset), static_cast<SInt32>(vOffset));
}
