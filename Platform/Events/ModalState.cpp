#include "Platform/Events/ModalState.h"

#include <algorithm>

#include "Platform/Events/EventLoop.h"

namespace qvplat {

ModalState& ModalState::the() {
    static auto* state = new ModalState;
    return *state;
}

void ModalState::begin(WindowRef window) {
    windows_.push_back(window);
    if (observer_) observer_();
}

bool ModalState::end(WindowRef window) {
    auto found = std::find(windows_.rbegin(), windows_.rend(), window);
    if (found == windows_.rend()) return false;
    windows_.erase(std::next(found).base());
    if (observer_) observer_();
    return true;
}

void ModalState::forget(WindowRef window) {
    for (Loop* loop : loops_) {
        if (loop->window == window) loop->quit = true;
    }
    if (std::erase(windows_, window) > 0 && observer_) observer_();
}

bool ModalState::isModal(WindowRef window) const {
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

OSStatus ModalState::runLoop(WindowRef window) {
    begin(window);
    Loop loop{.window = window};
    loops_.push_back(&loop);
    EventLoop::main().runUntil([&loop] { return loop.quit; });
    std::erase(loops_, &loop);
    end(window);
    return noErr;
}

bool ModalState::quitLoop(WindowRef window) {
    auto found = std::find_if(loops_.rbegin(), loops_.rend(),
                              [window](const Loop* loop) { return loop->window == window; });
    if (found == loops_.rend()) return false;
    (*found)->quit = true;
    return true;
}

}  // namespace qvplat

using qvplat::ModalState;

OSStatus BeginAppModalStateForWindow(WindowRef window) {
    if (!window) return paramErr;
    ModalState::the().begin(window);
    return noErr;
}

OSStatus EndAppModalStateForWindow(WindowRef window) {
    if (!window) return paramErr;
    return ModalState::the().end(window) ? noErr : paramErr;
}

OSStatus RunAppModalLoopForWindow(WindowRef window) {
    if (!window) return paramErr;
    return ModalState::the().runLoop(window);
}

OSStatus QuitAppModalLoopForWindow(WindowRef window) {
    if (!window) return paramErr;
    return ModalState::the().quitLoop(window) ? noErr : paramErr;
}
