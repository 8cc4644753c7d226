#pragma once
// Controls stepped from the keyboard while they have the focus (scroll bars, little arrows). A
// program gives them the focus on a part of theirs; Tab passes them by, as it does on a desktop
// whose keyboard reaches text fields and lists only. Focused, the keys that stand for a part
// act as one press on it: the control's step, then its action procedure. Private to Platform/.

#include <span>
#include <vector>

#include "Platform/HIToolbox/RepeatingPress.h"

namespace qvplat {

class Event;
class View;

struct KeyedPart {
    UniChar character;
    ControlPartCode part;
};

// A control's own events with the two the stepping needs: the focus and the typed keys.
std::vector<EventTypeSpec> withSteppingKeys(std::vector<EventTypeSpec> events);

// Answers kEventControlSetFocusPart (taking the focus as `focusPart`) and the typed keys of
// `keys`; eventNotHandledErr for any other event or key.
OSStatus answerSteppingKeys(View& view, Event& event, ControlPartCode focusPart,
                            std::span<const KeyedPart> keys, PartStep step);

}  // namespace qvplat
