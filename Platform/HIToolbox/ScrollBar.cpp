// The scroll bar: its parts laid out along its longer side from the value, the range and the
// view size (ScrollBar.h), and its tracking: arrows and pages repeat, the thumb is dragged. It
// draws as the theme's scroll bar, its highlighted part pressed.

#include <algorithm>
#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/RepeatingPress.h"
#include "Platform/HIToolbox/ScrollBar.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct ScrollBar {
    explicit ScrollBar(View& bar) : view(&bar) {}
    ControlPartCode partAt(HIPoint inView) const;
    OSStatus handle(Event& event);

    View* view;
    bool live = false;
    Boolean showsArrows = true;
};

ScrollBar* scrollBarOf(View& view) {
    return static_cast<ScrollBar*>(HIObjectDynamicCast(&view, scrollBarClassID()));
}

}  // namespace

ScrollBarLayout ScrollBarLayout::of(View& view) {
    ScrollBarLayout layout;
    const ScrollBar* bar = scrollBarOf(view);
    if (!bar) return layout;
    const HIRect bounds = view.bounds();
    layout.vertical = bounds.size.height >= bounds.size.width;
    layout.length = layout.vertical ? bounds.size.height : bounds.size.width;
    const CGFloat thickness = layout.vertical ? bounds.size.width : bounds.size.height;
    layout.arrow = bar->showsArrows ? std::min(thickness, layout.length / 2) : 0;
    const CGFloat track = layout.length - 2 * layout.arrow;
    const double range = static_cast<double>(view.maximum()) - view.minimum();
    if (range <= 0 || track <= 0) return layout;
    const CGFloat share =
        view.viewSize() > 0
            ? static_cast<CGFloat>(track * view.viewSize() / (range + view.viewSize()))
            : thickness;
    layout.thumb = std::min(track, std::max<CGFloat>(share, kControlScrollBarMinThumb));
    layout.thumbStart =
        layout.arrow +
        static_cast<CGFloat>(layout.travel() * (view.value() - view.minimum()) / range);
    return layout;
}

namespace {

ControlPartCode partAt(View& view, HIPoint inView) {
    const HIRect bounds = view.bounds();
    if (inView.x < bounds.origin.x || inView.y < bounds.origin.y ||
        inView.x >= bounds.origin.x + bounds.size.width ||
        inView.y >= bounds.origin.y + bounds.size.height) {
        return kControlNoPart;
    }
    const ScrollBarLayout layout = ScrollBarLayout::of(view);
    const CGFloat along = layout.vertical ? inView.y - bounds.origin.y : inView.x - bounds.origin.x;
    if (along < layout.arrow) return kControlUpButtonPart;
    if (along >= layout.length - layout.arrow) return kControlDownButtonPart;
    if (layout.thumb == 0) return kControlNoPart;
    if (along < layout.thumbStart) return kControlPageUpPart;
    if (along < layout.thumbStart + layout.thumb) return kControlIndicatorPart;
    return kControlPageDownPart;
}

// The value for the thumb moved by `offset` from where it was at `startValue`.
SInt32 valueMovedBy(const ScrollBar& bar, SInt32 startValue, CGFloat offset) {
    const ScrollBarLayout layout = ScrollBarLayout::of(*bar.view);
    const View& view = *bar.view;
    if (layout.travel() <= 0) return startValue;
    const double range = static_cast<double>(view.maximum()) - view.minimum();
    const double value = startValue + std::round(offset * range / layout.travel());
    return static_cast<SInt32>(std::clamp<double>(value, view.minimum(), view.maximum()));
}

ControlPartCode dragThumb(ScrollBar& bar, HIPoint start) {
    View& view = *bar.view;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&view);  // the action may dispose of it
    const SInt32 startValue = view.value();
    const bool vertical = ScrollBarLayout::of(view).vertical;
    view.setHilite(kControlIndicatorPart);
    for (;;) {
        HIPoint where{};
        MouseTrackingResult result = kMouseTrackingUserCancelled;
        HIViewTrackMouseLocation(&view, 0, kEventDurationForever, 0, nullptr, &where, nullptr,
                                 nullptr, &result);
        if (result == kMouseTrackingUserCancelled) break;
        const SInt32 value =
            valueMovedBy(bar, startValue, vertical ? where.y - start.y : where.x - start.x);
        if (result == kMouseTrackingMouseUp) {
            view.setValue(value);
            view.setHilite(kControlNoPart);
            return kControlIndicatorPart;
        }
        if (bar.live) {
            view.setValue(value);
            if (view.action) view.action(&view, kControlIndicatorPart);
        }
    }
    view.setHilite(kControlNoPart);
    return kControlNoPart;
}

OSStatus track(ScrollBar& bar, Event& event) {
    const HIPoint start = mousePoint(event);
    const ControlPartCode pressed = partAt(*bar.view, start);
    answerTrackedPart(event, pressed == kControlIndicatorPart
                                 ? dragThumb(bar, start)
                                 : trackRepeatingPress(*bar.view, start, &partAt, nullptr));
    return noErr;
}

ThemeTrackPressState pressedPart(ControlPartCode hilite) {
    switch (hilite) {
        case kControlUpButtonPart:
            return kThemeTopOutsideArrowPressed;
        case kControlPageUpPart:
            return kThemeTopTrackPressed;
        case kControlIndicatorPart:
            return kThemeThumbPressed;
        case kControlPageDownPart:
            return kThemeBottomTrackPressed;
        case kControlDownButtonPart:
            return kThemeBottomOutsideArrowPressed;
        default:
            return 0;
    }
}

ThemeTrackEnableState enableState(const View& view) {
    switch (themeDrawState(view, kControlNoPart)) {
        case kThemeStateUnavailable:
        case kThemeStateUnavailableInactive:
            return kThemeTrackDisabled;
        case kThemeStateInactive:
            return kThemeTrackInactive;
        default:
            return view.maximum() > view.minimum() ? kThemeTrackActive : kThemeTrackNothingToScroll;
    }
}

OSStatus draw(const ScrollBar& bar, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    const View& view = *bar.view;
    const HIRect bounds = view.bounds();
    ThemeTrackAttributes attributes = kThemeTrackShowThumb;
    if (bounds.size.width > bounds.size.height) attributes |= kThemeTrackHorizontal;
    if (!bar.showsArrows) attributes |= kThemeTrackNoScrollBarArrows;
    HIThemeTrackDrawInfo info{
        .version = 0,
        .kind = kThemeScrollBarMedium,
        .bounds = bounds,
        .min = view.minimum(),
        .max = view.maximum(),
        .value = view.value(),
        .reserved = 0,
        .attributes = attributes,
        .enableState = enableState(view),
        .filler1 = 0,
        .trackInfo = {
            .scrollbar = {.viewsize = view.viewSize(), .pressState = pressedPart(view.hilite())}}};
    HIThemeDrawTrack(&info, nullptr, context, kHIThemeOrientationNormal);
    return noErr;
}

OSStatus answerArrows(ScrollBar& bar, Event& event) {
    const DataRequest request = DataRequest::of(event);
    if (request.tag != kControlScrollBarShowsArrowsTag) return eventNotHandledErr;
    if (event.kind() == kEventControlGetData) return answerData(event, request, bar.showsArrows);
    if (OSStatus status = request.read(bar.showsArrows)) return status;
    bar.view->setNeedsDisplay(bar.view->bounds());
    return noErr;
}

ControlPartCode ScrollBar::partAt(HIPoint inView) const { return qvplat::partAt(*view, inView); }

OSStatus ScrollBar::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlTrack)) return track(*this, event);
    if (event.is(kEventClassControl, kEventControlDraw)) return draw(*this, event);
    return answerArrows(*this, event);
}

}  // namespace

CFStringRef scrollBarClassID() {
    static CFStringRef id = registerRecordClass<ScrollBar>(
        CFSTR("com.apple.HIScrollBar"), {{kEventClassControl, kEventControlTrack},
                                         {kEventClassControl, kEventControlDraw},
                                         {kEventClassControl, kEventControlSetData},
                                         {kEventClassControl, kEventControlGetData}});
    return id;
}

}  // namespace qvplat

OSStatus CreateScrollBarControl(WindowRef window, const Rect* boundsRect, SInt32 value,
                                SInt32 minimum, SInt32 maximum, SInt32 viewSize,
                                Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindScrollBar, outControl);
    if (status != noErr) return status;
    qvplat::View& view = **outControl;
    qvplat::scrollBarOf(view)->live = liveTracking;
    view.setMaximum(maximum);
    view.setMinimum(minimum);
    view.setValue(value);
    view.setViewSize(viewSize);
    view.action = liveTrackingProc;
    return noErr;
}
