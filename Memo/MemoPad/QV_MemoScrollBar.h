#pragma once
// A vertical scroll bar kept in step with something that scrolls: its range and page follow
// what the scrolled thing reports, and its arrows, pages and thumb move it, live, as does the
// wheel over the scrolled thing's view, a line a step.

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"

class QV_MemoScrollable {
public:
    // Positions run from 0 (the top) to `maximum`, in the scrolled thing's own units.
    struct Extent {
        SInt32 maximum = 0;
        SInt32 page = 1;
        SInt32 line = 1;
    };

    virtual Extent ScrollExtent() = 0;
    virtual SInt32 ScrollPosition() = 0;
    // `position` is within the extent.
    virtual void ScrollTo(SInt32 position) = 0;

protected:
    ~QV_MemoScrollable() = default;
};

class QV_MemoScrollBar {
public:
    static constexpr int kWidth = 15;

    // The bar is made inside `parent` at `frame`; `scrolled` outlives it, and `scrolledView`,
    // the view that shows it, too.
    QV_MemoScrollBar(HIViewRef parent, const HIRect& frame, QV_MemoScrollable& scrolled,
                     HIViewRef scrolledView);
    ~QV_MemoScrollBar();
    QV_MemoScrollBar(const QV_MemoScrollBar&) = delete;
    QV_MemoScrollBar& operator=(const QV_MemoScrollBar&) = delete;

    // Takes the range, the page and the position from the scrolled thing again.
    void Update();
    HIViewRef GetControl() const { return mControl; }

private:
    static void Action(ControlRef control, ControlPartCode part);
    static OSStatus Wheel(EventHandlerCallRef, EventRef event, void* self);
    // Clamped to the extent.
    void MoveTo(SInt32 position);

    QV_MemoScrollable& mScrolled;
    HIViewRef mControl = nullptr;
    EventHandlerRef mWheelHandler = nullptr;
};
