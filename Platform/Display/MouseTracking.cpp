#include "Platform/Display/MouseTracking.h"

#include <vector>

#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"

namespace qvplat {

std::optional<MouseStep> nextMouseStep(MouseStepKinds kinds, EventTimeout timeout) {
    std::vector<EventTypeSpec> types = {{kEventClassMouse, kEventMouseDragged},
                                        {kEventClassMouse, kEventMouseUp}};
    if (kinds.presses) types.push_back({kEventClassMouse, kEventMouseDown});
    if (kinds.keys) types.push_back({kEventClassKeyboard, kEventRawKeyDown});
    EventRef taken = nullptr;
    if (EventLoop::main().receive(types.size(), types.data(), timeout, true, &taken) != noErr) {
        return std::nullopt;
    }
    Owned<EventRef> event(taken);
    const bool key = taken->eventClass() == kEventClassKeyboard;
    return MouseStep{.where = key ? Point{} : mouseLocation(*taken),
                     .modifiers = keyModifiers(*taken),
                     .pressed = taken->kind() == kEventMouseDown && !key,
                     .released = taken->kind() == kEventMouseUp && !key,
                     .keyPressed = key,
                     .key = key ? keyCharCode(*taken) : '\0'};
}

}  // namespace qvplat
