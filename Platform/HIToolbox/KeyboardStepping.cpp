#include "Platform/HIToolbox/KeyboardStepping.h"

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

OSStatus answerFocus(View& view, Event& event, ControlPartCode focusPart) {
    ControlPartCode asked = kControlFocusNoPart;
    event.parameters().get(kEventParamControlPart, typeControlPartCode, nullptr, sizeof asked,
                           nullptr, &asked);
    const bool stepping = asked == kControlFocusNextPart || asked == kControlFocusPrevPart;
    const bool takes = asked != kControlFocusNoPart && !stepping;
    view.setNeedsDisplay(view.bounds());
    answerPart(event, takes ? focusPart : ControlPartCode{kControlFocusNoPart});
    return noErr;
}

// The part the typed character stands for, kControlNoPart for none.
ControlPartCode partTyped(const Event& event, std::span<const KeyedPart> keys) {
    UniChar typed[2] = {0, 0};
    ByteCount size = 0;
    if (event.parameters().get(kEventParamTextInputSendText, typeUnicodeText, nullptr, sizeof typed,
                               &size, typed) != noErr ||
        size != sizeof(UniChar)) {
        return kControlNoPart;
    }
    auto keyed = std::find_if(keys.begin(), keys.end(),
                              [&](const KeyedPart& key) { return key.character == typed[0]; });
    return keyed == keys.end() ? ControlPartCode{kControlNoPart} : keyed->part;
}

}  // namespace

std::vector<EventTypeSpec> withSteppingKeys(std::vector<EventTypeSpec> events) {
    events.push_back({kEventClassControl, kEventControlSetFocusPart});
    events.push_back({kEventClassTextInput, kEventTextInputUnicodeForKeyEvent});
    return events;
}

OSStatus answerSteppingKeys(View& view, Event& event, ControlPartCode focusPart,
                            std::span<const KeyedPart> keys, PartStep step) {
    if (event.is(kEventClassControl, kEventControlSetFocusPart)) {
        return answerFocus(view, event, focusPart);
    }
    if (!event.is(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent)) {
        return eventNotHandledErr;
    }
    const ControlPartCode part = partTyped(event, keys);
    if (part == kControlNoPart || !view.isEnabled() || !view.isActive()) return eventNotHandledErr;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&view);  // the action may dispose of it
    pressPartOnce(view, part, step);
    return noErr;
}

}  // namespace qvplat
