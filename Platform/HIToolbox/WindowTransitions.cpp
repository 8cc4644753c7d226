// TransitionWindow: showing, hiding, moving and resizing a window over time on the event
// loop's clock, returning when it is done.

#include <cmath>

#include "Platform/HIToolbox/QuickDrawCoordinate.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowAnimation.h"

using qvplat::Window;
using qvplat::WindowAnimation;

namespace {

SInt16 between(SInt16 from, SInt16 to, float progress) {
    return static_cast<SInt16>(std::lround(from + (to - from) * static_cast<double>(progress)));
}

Rect between(const Rect& from, const Rect& to, float progress) {
    return Rect{between(from.top, to.top, progress), between(from.left, to.left, progress),
                between(from.bottom, to.bottom, progress), between(from.right, to.right, progress)};
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Steps the window's transition to its end, `step` at every frame, and clears it.
template <class Step>
void run(Window& window, WindowTransitionEffect effect, WindowTransitionAction action, Step step) {
    const auto at = [&](float progress) {
        window.transition =
            Window::Transition{.effect = effect, .action = action, .progress = progress};
    };
    at(0);
    WindowAnimation animation(kWindowTransitionDuration, [&](float progress) {
        if (window.isDisposed()) return;
        at(progress);
        step(progress);
    });
    animation.runToEnd();
    window.transition.reset();
}

}  // namespace

OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect,
                          WindowTransitionAction action, const HIRect* bounds) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    // A timer may dispose of the window meanwhile.
    qvplat::Owned<WindowRef> keep = qvplat::Owned<WindowRef>::retained(self);
    switch (action) {
        case kWindowShowTransitionAction:
            if (self->isVisible()) return noErr;
            self->setVisible(true);
            run(*self, effect, action, [](float) {});
            return noErr;
        case kWindowHideTransitionAction:
            if (!self->isVisible()) return noErr;
            run(*self, effect, action, [](float) {});
            self->setVisible(false);
            return noErr;
        case kWindowMoveTransitionAction:
        case kWindowResizeTransitionAction: {
            if (!bounds) return paramErr;
            const Rect from = self->structureBounds();
            const Rect to = qvplat::quickDrawRect(*bounds);
            if (sameRect(from, to)) return noErr;
            run(*self, effect, action,
                [&](float progress) { self->setStructureBounds(between(from, to, progress)); });
            return noErr;
        }
        default:
            return paramErr;
    }
}
