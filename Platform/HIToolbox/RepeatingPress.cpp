#include "Platform/HIToolbox/RepeatingPress.h"

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {

void pressPartOnce(View& view, ControlPartCode part, PartStep step) {
    if (step) step(view, part);
    if (view.action) view.action(&view, part);
}

ControlPartCode trackRepeatingPress(View& view, HIPoint start, PartAt partAt, PartStep step) {
    const ControlPartCode part = partAt(view, start);
    if (part == kControlNoPart) return kControlNoPart;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&view);  // the action may dispose of it
    HIPoint where = start;
    view.setHilite(part);
    pressPartOnce(view, part, step);
    EventTime next = GetCurrentEventTime() + kControlRepeatDelay;
    for (;;) {
        MouseTrackingResult result = kMouseTrackingUserCancelled;
        const EventTimeout wait = std::max(0.0, next - GetCurrentEventTime());
        HIViewTrackMouseLocation(&view, 0, wait, 0, nullptr, &where, nullptr, nullptr, &result);
        if (result == kMouseTrackingUserCancelled) break;
        const bool inside = partAt(view, where) == part;
        if (result == kMouseTrackingMouseUp) {
            view.setHilite(kControlNoPart);
            return inside ? part : ControlPartCode{kControlNoPart};
        }
        view.setHilite(inside ? part : ControlPartCode{kControlNoPart});
        if (result == kMouseTrackingTimedOut) {
            if (inside) pressPartOnce(view, part, step);
            next = GetCurrentEventTime() + kControlRepeatInterval;
        }
    }
    view.setHilite(kControlNoPart);
    return kControlNoPart;
}

void answerTrackedPart(Event& track, ControlPartCode part) {
    track.parameters().set(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
}

}  // namespace qvplat
