#include "Platform/Display/MouseTracking.h"

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"

namespace qvplat {

std::optional<MouseStep> nextMouseStep(MouseSteps steps, EventTimeout timeout) {
    static constexpr EventTypeSpec kTypes[] = {{kEventClassMouse, kEventMouseDragged},
                                               {kEventClassMouse, kEventMouseUp},
                                               {kEventClassMouse, kEventMouseDown}};
    const ItemCount count = steps == MouseSteps::AlsoPresses ? 3 : 2;
    EventRef taken = nullptr;
    if (EventLoop::main().receive(count, kTypes, timeout, true, &taken) != noErr) {
        return std::nullopt;
    }
    Owned<EventRef> event(taken);
    return MouseStep{.where = mouseLocation(*taken),
                     .modifiers = keyModifiers(*taken),
                     .pressed = taken->kind() == kEventMouseDown,
                     .released = taken->kind() == kEventMouseUp};
}

}  // namespace qvplat
