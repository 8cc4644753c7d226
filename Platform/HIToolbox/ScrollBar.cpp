// The scroll bar: the theme's track drawn from the value, the range and the view size, hit
// tested and dragged by the theme's layout of that same track so that what is hit is what is
// drawn; and its tracking: arrows and pages repeat, the thumb is dragged. Given the focus, the
// arrow keys press its arrows and Page Up and Page Down its pages.

#include <algorithm>
#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/KeyboardStepping.h"
#include "Platform/HIToolbox/RepeatingPress.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct ScrollBar {
    explicit ScrollBar(View& bar) : view(&bar) { bar.setDrawingOutset(kFocusRingOutset); }
    ControlPartCode partAt(HIPoint inView) const;
    OSStatus handle(Event& event);

    View* view;
    bool live = false;
    Boolean showsArrows = true;
};

ScrollBar* scrollBarOf(View& view) {
    return static_cast<ScrollBar*>(HIObjectDynamicCast(&view, scrollBarClassID()));
}

ThemeTrackPressState pressStateOf(ControlPartCode hilite) {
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

ThemeTrackEnableState enableStateOf(const View& view) {
    if (!view.isEnabled()) return kThemeTrackDisabled;
    if (!view.isActive()) return kThemeTrackInactive;
    if (view.maximum() <= view.minimum()) return kThemeTrackNothingToScroll;
    return kThemeTrackActive;
}

// The bar lies along its longer side.
HIThemeTrackDrawInfo trackOf(const ScrollBar& bar) {
    const View& view = *bar.view;
    const HIRect bounds = view.bounds();
    ThemeTrackAttributes attributes = kThemeTrackShowThumb;
    if (bounds.size.width > bounds.size.height) attributes |= kThemeTrackHorizontal;
    if (!bar.showsArrows) attributes |= kThemeTrackNoScrollBarArrows;
    if (showsKeyboardFocus(*bar.view)) attributes |= kThemeTrackHasFocus;
    const ThemeTrackEnableState enable = enableStateOf(view);
    return HIThemeTrackDrawInfo{
        .version = 0,
        .kind = kThemeScrollBarMedium,
        .bounds = bounds,
        .min = view.minimum(),
        .max = view.maximum(),
        .value = view.value(),
        .reserved = 0,
        .attributes = attributes,
        .enableState = enable,
        .filler1 = 0,
        .trackInfo = {.scrollbar = {.viewsize = view.viewSize(),
                                    .pressState = enable == kThemeTrackActive
                                                      ? pressStateOf(view.hilite())
                                                      : ThemeTrackPressState{0}}}};
}

bool isHorizontal(const HIThemeTrackDrawInfo& track) {
    return track.attributes & kThemeTrackHorizontal;
}

CGFloat lengthOf(const HIThemeTrackDrawInfo& track, const HIRect& part) {
    return isHorizontal(track) ? part.size.width : part.size.height;
}

// How far the thumb moves from the minimum to the maximum; 0 without a thumb.
CGFloat travelOf(const HIThemeTrackDrawInfo& track) {
    HIRect before{}, thumb{}, after{};
    if (HIThemeGetTrackPartBounds(&track, kControlPageUpPart, &before) != noErr ||
        HIThemeGetTrackPartBounds(&track, kControlIndicatorPart, &thumb) != noErr ||
        HIThemeGetTrackPartBounds(&track, kControlPageDownPart, &after) != noErr) {
        return 0;
    }
    return lengthOf(track, before) + lengthOf(track, after);
}

ControlPartCode partAt(View& view, HIPoint inView) {
    const HIThemeTrackDrawInfo track = trackOf(*scrollBarOf(view));
    ControlPartCode part = kControlNoPart;
    HIThemeHitTestTrack(&track, &inView, &part);
    return part;
}

OSStatus draw(const ScrollBar& bar, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    const HIThemeTrackDrawInfo track = trackOf(bar);
    HIThemeDrawTrack(&track, nullptr, context, kHIThemeOrientationNormal);
    return noErr;
}

// The value for the thumb moved by `offset` from where it was at `startValue`.
SInt32 valueMovedBy(const ScrollBar& bar, SInt32 startValue, CGFloat offset) {
    const CGFloat travel = travelOf(trackOf(bar));
    const View& view = *bar.view;
    if (travel <= 0) return startValue;
    const double range = static_cast<double>(view.maximum()) - view.minimum();
    const double value = startValue + std::round(offset * range / travel);
    return static_cast<SInt32>(std::clamp<double>(value, view.minimum(), view.maximum()));
}

ControlPartCode dragThumb(ScrollBar& bar, HIPoint start) {
    View& view = *bar.view;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&view);  // the action may dispose of it
    const SInt32 startValue = view.value();
    const bool vertical = !isHorizontal(trackOf(bar));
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

OSStatus answerArrows(ScrollBar& bar, Event& event) {
    const DataRequest request = DataRequest::of(event);
    if (request.tag != kControlScrollBarShowsArrowsTag) return eventNotHandledErr;
    if (event.kind() == kEventControlGetData) return answerData(event, request, bar.showsArrows);
    if (OSStatus status = request.read(bar.showsArrows)) return status;
    bar.view->setNeedsDisplay(bar.view->bounds());
    return noErr;
}

ControlPartCode ScrollBar::partAt(HIPoint inView) const { return qvplat::partAt(*view, inView); }

constexpr KeyedPart kKeys[] = {
    {kUpArrowCharCode, kControlUpButtonPart},     {kLeftArrowCharCode, kControlUpButtonPart},
    {kDownArrowCharCode, kControlDownButtonPart}, {kRightArrowCharCode, kControlDownButtonPart},
    {kPageUpCharCode, kControlPageUpPart},        {kPageDownCharCode, kControlPageDownPart},
};

OSStatus ScrollBar::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlDraw)) return draw(*this, event);
    if (OSStatus status = answerSteppingKeys(*view, event, kControlIndicatorPart, kKeys, nullptr);
        status != eventNotHandledErr) {
        return status;
    }
    if (event.is(kEventClassControl, kEventControlTrack)) return track(*this, event);
    return answerArrows(*this, event);
}

}  // namespace

CFStringRef scrollBarClassID() {
    static CFStringRef id =
        registerRecordClass<ScrollBar>(CFSTR("com.apple.HIScrollBar"),
                                       withSteppingKeys({{kEventClassControl, kEventControlTrack},
                                                         {kEventClassControl, kEventControlSetData},
                                                         {kEventClassControl, kEventControlGetData},
                                                         {kEventClassControl, kEventControlDraw}}));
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
