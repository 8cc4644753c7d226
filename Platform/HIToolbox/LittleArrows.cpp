// Little arrows: the up arrow is the top half, the down arrow the bottom one; each press and
// each repeat steps the value by the increment before the action procedure is called. They
// draw as the theme's little arrows, the half being pressed darkened. Given the focus, the up and
// down arrow keys press them.

#include <algorithm>
#include <cstdint>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/KeyboardStepping.h"
#include "Platform/HIToolbox/RepeatingPress.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct LittleArrows {
    explicit LittleArrows(View& arrows) : view(&arrows) {
        arrows.setDrawingOutset(kFocusRingOutset);
    }
    ControlPartCode partAt(HIPoint inView) const;
    OSStatus handle(Event& event);

    View* view;
    SInt32 increment = 1;
};

LittleArrows* arrowsOf(View& view) {
    return static_cast<LittleArrows*>(HIObjectDynamicCast(&view, littleArrowsClassID()));
}

ControlPartCode partAt(View& view, HIPoint inView) {
    const HIRect bounds = view.bounds();
    if (inView.x < bounds.origin.x || inView.x >= bounds.origin.x + bounds.size.width ||
        inView.y < bounds.origin.y || inView.y >= bounds.origin.y + bounds.size.height) {
        return kControlNoPart;
    }
    return inView.y < bounds.origin.y + bounds.size.height / 2 ? kControlUpButtonPart
                                                               : kControlDownButtonPart;
}

void step(View& view, ControlPartCode part) {
    const SInt64 by = arrowsOf(view)->increment;
    const SInt64 value = view.value() + (part == kControlUpButtonPart ? by : -by);
    view.setValue(static_cast<SInt32>(std::clamp<SInt64>(value, INT32_MIN, INT32_MAX)));
}

OSStatus answerIncrement(LittleArrows& arrows, Event& event) {
    const DataRequest request = DataRequest::of(event);
    if (request.tag != kControlLittleArrowsIncrementValueTag) return eventNotHandledErr;
    if (event.kind() == kEventControlGetData) return answerData(event, request, arrows.increment);
    return request.read(arrows.increment);
}

OSStatus draw(View& view, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    ThemeDrawState state = themeDrawState(view, kControlNoPart);
    if (state == kThemeStateActive && view.hilite() == kControlUpButtonPart) {
        state = kThemeStatePressedUp;
    } else if (state == kThemeStateActive && view.hilite() == kControlDownButtonPart) {
        state = kThemeStatePressedDown;
    }
    const HIThemeButtonDrawInfo info{.version = 0,
                                     .state = state,
                                     .kind = kThemeIncDecButton,
                                     .value = kThemeButtonOff,
                                     .adornment = showsKeyboardFocus(view)
                                                      ? ThemeButtonAdornment{kThemeAdornmentFocus}
                                                      : ThemeButtonAdornment{kThemeAdornmentNone},
                                     .animation = {}};
    const HIRect bounds = view.bounds();
    HIThemeDrawButton(&bounds, &info, context, kHIThemeOrientationNormal, nullptr);
    return noErr;
}

ControlPartCode LittleArrows::partAt(HIPoint inView) const { return qvplat::partAt(*view, inView); }

constexpr KeyedPart kKeys[] = {{kUpArrowCharCode, kControlUpButtonPart},
                               {kDownArrowCharCode, kControlDownButtonPart}};

OSStatus LittleArrows::handle(Event& event) {
    if (event.is(kEventClassControl, kEventControlDraw)) return draw(*view, event);
    if (OSStatus status = answerSteppingKeys(*view, event, kControlUpButtonPart, kKeys, &step);
        status != eventNotHandledErr) {
        return status;
    }
    if (event.is(kEventClassControl, kEventControlTrack)) {
        answerTrackedPart(event,
                          trackRepeatingPress(*view, mousePoint(event), &qvplat::partAt, &step));
        return noErr;
    }
    return answerIncrement(*this, event);
}

}  // namespace

CFStringRef littleArrowsClassID() {
    static CFStringRef id = registerRecordClass<LittleArrows>(
        CFSTR("com.apple.HILittleArrows"),
        withSteppingKeys({{kEventClassControl, kEventControlTrack},
                          {kEventClassControl, kEventControlSetData},
                          {kEventClassControl, kEventControlGetData},
                          {kEventClassControl, kEventControlDraw}}));
    return id;
}

}  // namespace qvplat

OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* boundsRect, SInt32 value,
                                   SInt32 minimum, SInt32 maximum, SInt32 increment,
                                   ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindLittleArrows, outControl);
    if (status != noErr) return status;
    qvplat::View& view = **outControl;
    qvplat::arrowsOf(view)->increment = increment;
    view.setMaximum(maximum);
    view.setMinimum(minimum);
    view.setValue(value);
    return noErr;
}
