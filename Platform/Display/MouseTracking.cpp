#include "Platform/Display/MouseTracking.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"

namespace qvplat {

std::optional<MouseStep> nextMouseStep(MouseStepKinds kinds, EventTimeout timeout) {
    Owned<EventRef> taken = takeTrackedInput(kinds, timeout);
    if (!taken) return std::nullopt;
    const Event& event = *taken.get();
    const bool key = event.eventClass() == kEventClassKeyboard;
    return MouseStep{.where = key ? Point{} : mouseLocation(event),
                     .modifiers = keyModifiers(event),
                     .pressed = !key && event.kind() == kEventMouseDown,
                     .released = !key && event.kind() == kEventMouseUp,
                     .keyPressed = key,
                     .key = key ? keyCharCode(event) : '\0'};
}

}  // namespace qvplat
