#include "Platform/HIToolbox/TrackedInput.h"

#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"

namespace qvplat {

Owned<EventRef> takeTrackedInput(TrackedInputKinds kinds, EventTimeout timeout, TrackingEnd* end) {
    std::vector<EventTypeSpec> types = {{kEventClassMouse, kEventMouseDragged},
                                        {kEventClassMouse, kEventMouseUp}};
    if (kinds.presses) types.push_back({kEventClassMouse, kEventMouseDown});
    if (kinds.keys) types.push_back({kEventClassKeyboard, kEventRawKeyDown});
    EventRef taken = nullptr;
    OSStatus status = EventLoop::main().receive(types.size(), types.data(), timeout, true, &taken);
    if (end) {
        *end = status == noErr                  ? TrackingEnd::None
               : status == eventLoopTimedOutErr ? TrackingEnd::TimedOut
                                                : TrackingEnd::Quit;
    }
    return Owned<EventRef>(status == noErr ? taken : nullptr);
}

}  // namespace qvplat
