// What the views that take drops share: saying so when a drag comes over them, and where the
// drag's mouse is in them.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/DragRecord.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {

void answerWouldAcceptDrop(Event& event) {
    const Boolean likes = true;
    event.parameters().set(kEventParamControlWouldAcceptDrop, typeBoolean, sizeof likes, &likes);
}

HIPoint dragMouseIn(const View& view, const Drag& drag) {
    const Window* window = Window::cast(view.window());
    if (!window) return HIPoint{};
    const Rect structure = window->structureBounds();
    return view.fromRoot(HIPoint{static_cast<CGFloat>(drag.mouse.h - structure.left),
                                 static_cast<CGFloat>(drag.mouse.v - structure.top)});
}

}  // namespace qvplat
