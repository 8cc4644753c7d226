#include "Platform/Display/MouseTracking.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"

namespace qvplat {

std::optional<MouseStep> nextMouseStep() {
    static constexpr EventTypeSpec kTypes[] = {{kEventClassMouse, kEventMouseDragged},
                                               {kEventClassMouse, kEventMouseUp}};
    EventRef taken = nullptr;
    if (EventLoop::main().receive(std::size(kTypes), kTypes, kEventDurationForever, true, &taken) !=
        noErr) {
        return std::nullopt;
    }
    Owned<EventRef> event(taken);
    return MouseStep{.where = mouseLocation(*taken),
                     .modifiers = keyModifiers(*taken),
                     .released = taken->kind() == kEventMouseUp};
}

}  // namespace qvplat
