#pragma once
// Application-modal state: the windows that block the rest of the application, innermost
// last, and the modal loops running for them. The window manager reads the stack to decide
// which windows take input. Private to Platform/.

#include <functional>
#include <utility>
#include <vector>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class ModalState {
public:
    static ModalState& the();

    // A window may be made modal more than once; each begin needs its end.
    void begin(WindowRef window);
    // Ends the innermost modal state of the window; false when it has none.
    bool end(WindowRef window);
    const std::vector<WindowRef>& windows() const { return windows_; }
    // The innermost modal window, or null.
    WindowRef top() const { return windows_.empty() ? nullptr : windows_.back(); }
    bool isModal(WindowRef window) const;

    // A window that goes away leaves every modal state it had, and its loops end.
    void forget(WindowRef window);

    // Runs the event loop with the window modal until quitLoop(window).
    OSStatus runLoop(WindowRef window);
    // Ends the innermost loop running for the window; false when none runs.
    bool quitLoop(WindowRef window);

    // Called after every begin and end; the window server chooses the active window again.
    void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }

private:
    struct Loop {
        WindowRef window;
        bool quit = false;
    };

    ModalState() = default;

    std::vector<WindowRef> windows_;
    std::vector<Loop*> loops_;  // innermost last
    std::function<void()> observer_;
};

}  // namespace qvplat
