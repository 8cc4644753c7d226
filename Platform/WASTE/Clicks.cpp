// WEClick: a press places the caret or, counted as a double or triple click, selects a word
// or a line; the engine then follows the mouse until the release, extending the selection
// by the click's unit and scrolling while the mouse is outside the view. A press on the
// selected text that moves drags it instead (DragAndDrop).

#include <algorithm>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {
namespace {

// While the mouse is outside the view the selection scrolls a step this often.
constexpr EventTimeout kAutoScrollInterval = 0.05;
// How far past the view's side a dragged selection reaches in one step.
constexpr SInt32 kSidewaysStep = 16;

struct Span {
    SInt32 start = 0;
    SInt32 end = 0;
};

class ClickTracker {
public:
    ClickTracker(TextEngine& engine, Span anchor, SInt32 count)
        : engine_(engine), anchor_(anchor), count_(count) {}

    // The word or line a click of the count takes at the offset.
    static Span unitAt(TextEngine& engine, SInt32 offset, SInt8 edge, SInt32 count) {
        if (count == 2) {
            const auto [start, end] = engine.wordAt(offset, edge);
            return {start, end};
        }
        if (count >= 3) {
            const SInt32 line = engine.lines.lineOf(offset);
            return {engine.lines.start(line), engine.lineEnd(line)};
        }
        return {offset, offset};
    }

    void follow(Point start) {
        Point where = start;
        for (;;) {
            const EventTimeout timeout = outside(where) && engine_.feature(weFAutoScroll)
                                             ? kAutoScrollInterval
                                             : kEventDurationForever;
            MouseTrackingResult result = kMouseTrackingMouseUp;
            Point now{};
            if (TrackMouseLocationWithOptions(engine_.port, 0, timeout, &now, nullptr, &result) !=
                noErr) {
                return;
            }
            if (result != kMouseTrackingTimedOut) where = now;
            extendTo(where);
            if (result == kMouseTrackingMouseUp) return;
        }
    }

private:
    bool outside(Point where) const {
        return where.v < engine_.view.top || where.v >= engine_.view.bottom ||
               where.h < engine_.view.left || where.h >= engine_.view.right;
    }

    // A point outside the view counts as just past its edge, so the selection (and with it
    // the text) moves one line or one step at a time.
    void extendTo(Point where) {
        const LongRect& view = engine_.view;
        const SInt32 line = engine_.lineHeight();
        const Point reach{.v = static_cast<short>(
                              std::clamp<SInt32>(where.v, view.top - line, view.bottom + line - 1)),
                          .h = static_cast<short>(std::clamp<SInt32>(
                              where.h, view.left - kSidewaysStep, view.right + kSidewaysStep))};
        SInt8 edge = kWELeadingEdge;
        const SInt32 offset = engine_.offsetAtPoint(reach, &edge);
        const Span unit = unitAt(engine_, offset, edge, count_);
        if (unit.start < anchor_.start) {
            engine_.select(anchor_.end, unit.start);
        } else {
            engine_.select(anchor_.start, std::max(unit.end, anchor_.end));
        }
        engine_.showSelection();
        engine_.flush();
    }

    TextEngine& engine_;
    Span anchor_;
    SInt32 count_;
};

}  // namespace
}  // namespace qvplat

void WEClick(Point hitPt, EventModifiers modifiers, UInt32 clickTime, WEReference we) {
    using namespace qvplat;
    if (!we) return;
    PortFocus focus(*we);
    we->confirmMarkedText();
    we->undo.closeTyping();
    we->goalX = -1;
    SInt8 edge = kWELeadingEdge;
    const SInt32 offset = we->offsetAtPoint(hitPt, &edge);
    const bool again = offset == we->lastClickOffset && clickTime >= we->lastReleaseTicks &&
                       clickTime - we->lastReleaseTicks <= GetDblTime();
    we->clickCount = again ? std::min(we->clickCount + 1, 3) : 1;
    if (!again && !(modifiers & shiftKey) && we->feature(weFDragAndDrop) &&
        we->pressIsOnSelection(hitPt) && we->dragSelection(hitPt, modifiers)) {
        // What the drag's receiver did is done; the release ends no click.
        we->lastClickOffset = -1;
        return;
    }
    Span anchor{};
    if ((modifiers & shiftKey) && !again) {
        anchor = Span{we->selection.anchor, we->selection.anchor};
        we->clickCount = 1;
    } else {
        anchor = ClickTracker::unitAt(*we, offset, edge, we->clickCount);
        we->select(anchor.start, anchor.end);
        we->flush();
    }
    ClickTracker(*we, anchor, we->clickCount).follow(hitPt);
    we->lastClickOffset = offset;
    we->lastReleaseTicks = TickCount();
}
