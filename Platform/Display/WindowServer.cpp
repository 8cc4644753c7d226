#include "Platform/Display/WindowServer.h"

#include <algorithm>
#include <iterator>

#include "Platform/Display/Compositor.h"
#include "Platform/Display/CursorTracking.h"
#include "Platform/Display/WindowInput.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventLoop.h"
#include "Platform/Events/ModalState.h"
#include "Platform/Events/UserFocus.h"
#include "Platform/Graphics/GraphicsDevice.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

bool contains(const Rect& rect, Point point) {
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left &&
           point.h < rect.right;
}

// A sheet or drawer shows only while its parent does.
bool onScreen(const Window& window) {
    if (window.isDisposed() || !window.isVisible() || window.isCollapsed()) return false;
    return !window.parentWindow || onScreen(*window.parentWindow);
}

// The window itself, or the window it is a sheet or drawer of, up to the top.
const Window& owner(const Window& window) {
    const Window* top = &window;
    while (top->parentWindow) top = top->parentWindow;
    return *top;
}

int familyRank(const Window& member) {
    if (!member.parentWindow) return 1;
    return member.windowClass() == kDrawerWindowClass ? 2 : 0;
}

}  // namespace

WindowServer& WindowServer::the() {
    static auto* server = new WindowServer;
    return *server;
}

WindowServerInterface& windowServer() { return WindowServer::the(); }

WindowServer::WindowServer() {
    ModalState::the().setObserver([this] { updateActivation(); });
    EventLoop::main().setBeforeWaiting([] { Compositor::the().update(); });
}

Rect WindowServer::screenBounds() const { return (**GetMainDevice()).gdRect; }

Rect WindowServer::availableBounds() const {
    Rect available = screenBounds();
    available.top = static_cast<SInt16>(available.top + menuBarHeight_);
    return available;
}

void WindowServer::setScreenSize(SInt16 width, SInt16 height) {
    setMainScreenBounds(Rect{0, 0, height, width});
}

std::vector<Window*>::iterator WindowServer::find(Window& window) {
    return std::find(windows_.begin(), windows_.end(), &window);
}

void WindowServer::add(Window& window) {
    insertAtFrontOfLayer(window);
    updateActivation();
}

void WindowServer::remove(Window& window) {
    auto found = find(window);
    if (found == windows_.end()) return;
    windows_.erase(found);
    if (active_ == &window) active_ = nullptr;
    if (pressed_ == &window) pressed_ = nullptr;
    updateActivation();
}

void WindowServer::insertAtFrontOfLayer(Window& window) {
    auto place = std::find_if(windows_.begin(), windows_.end(), [&](const Window* other) {
        return other->layer() <= window.layer();
    });
    windows_.insert(place, &window);
}

void WindowServer::bringToFront(Window& window) {
    auto found = find(window);
    if (found == windows_.end()) return;
    const Window& top = owner(window);
    // The family moves together: sheets in front of their parent, drawers behind it.
    std::vector<Window*> family;
    std::copy_if(windows_.begin(), windows_.end(), std::back_inserter(family),
                 [&](const Window* other) { return &owner(*other) == &top; });
    std::erase_if(windows_, [&](const Window* other) { return &owner(*other) == &top; });
    std::stable_sort(family.begin(), family.end(), [](const Window* a, const Window* b) {
        return familyRank(*a) < familyRank(*b);
    });
    auto place = std::find_if(windows_.begin(), windows_.end(),
                              [&](const Window* other) { return other->layer() <= top.layer(); });
    windows_.insert(place, family.begin(), family.end());
    updateActivation();
}

void WindowServer::attach(Window& window) {
    Window* parent = window.parentWindow;
    auto found = find(window);
    if (!parent || found == windows_.end()) return;
    windows_.erase(found);
    auto place = std::find(windows_.begin(), windows_.end(), parent);
    const bool inFront = familyRank(window) < familyRank(*parent);
    windows_.insert(place == windows_.end() || inFront ? place : std::next(place), &window);
    // A drawer is active with its parent (activeFamily); a sheet is chosen as any window is.
    if (window.windowClass() == kDrawerWindowClass) window.setActive(parent->isActive());
}

void WindowServer::sendBehind(Window& window, Window* other) {
    auto found = find(window);
    if (found == windows_.end() || other == &window) return;
    windows_.erase(found);
    auto place = windows_.end();
    if (other) {
        place = std::find(windows_.begin(), windows_.end(), other);
        if (place != windows_.end()) ++place;
    } else {
        place = std::find_if(windows_.begin(), windows_.end(),
                             [&](const Window* next) { return next->layer() < window.layer(); });
    }
    windows_.insert(place, &window);
    updateActivation();
}

Window* WindowServer::windowAt(Point where) const {
    for (Window* window : windows_) {
        if (!onScreen(*window) || (window->attributes() & kWindowIgnoreClicksAttribute)) continue;
        if (contains(window->structureBounds(), where)) return window;
    }
    return nullptr;
}

Window* WindowServer::frontVisible() const {
    for (Window* window : windows_) {
        if (onScreen(*window)) return window;
    }
    return nullptr;
}

Window* WindowServer::chooseActive() const {
    auto* modal = Window::cast(ModalState::the().top());
    if (modal && onScreen(*modal) && modal->takesActivation()) return modal;
    for (Window* window : windows_) {
        if (onScreen(*window) && window->takesActivation()) return window;
    }
    return nullptr;
}

// A sheet's parent stays active with it, and so do drawers of the windows that are.
std::vector<Window*> WindowServer::activeFamily(Window* chosen) const {
    std::vector<Window*> family;
    for (Window* window = chosen; window; window = window->parentWindow) family.push_back(window);
    for (Window* window : windows_) {
        if (window->windowClass() == kDrawerWindowClass && window->parentWindow &&
            std::find(family.begin(), family.end(), window->parentWindow) != family.end()) {
            family.push_back(window);
        }
    }
    return family;
}

void WindowServer::updateActivation() {
    Window* chosen = chooseActive();
    if (chosen == active_) {
        // The key window may still have changed: a drawer that took the keys went away.
        updateUserFocus();
        return;
    }
    const std::vector<Window*> before = activeFamily(active_);
    const std::vector<Window*> after = activeFamily(chosen);
    active_ = chosen;
    for (Window* window : before) {
        if (std::find(after.begin(), after.end(), window) == after.end()) window->setActive(false);
    }
    for (Window* window : after) window->setActive(true);
    updateUserFocus();
}

Window* WindowServer::keyWindow() const {
    if (pressed_ && pressed_->drawer() && pressed_->parentWindow == active_ &&
        onScreen(*pressed_)) {
        return pressed_;
    }
    return active_;
}

void WindowServer::pressedIn(Window& window) {
    pressed_ = &window;
    updateUserFocus();
}

void WindowServer::updateUserFocus() {
    Window* window = keyWindow();
    if (!window || window->isDisposed()) {
        UserFocus::setFocus(nullptr);
        return;
    }
    View* focus = window->root().focus;
    UserFocus::setFocus(focus ? static_cast<EventTarget*>(focus) : window);
}

void WindowServer::activate(Window& window, bool activate) {
    if (activate) {
        bringToFront(window);
    } else if (active_ == &window) {
        sendBehind(window, nullptr);
    }
}

OSStatus WindowServer::handleStandardInput(Window& window, EventHandlerCallRef callRef,
                                           Event& event) {
    if (event.is(kEventClassWindow, kEventWindowCursorChange)) {
        return CursorTracking::standardHandler(window, event);
    }
    return WindowInput::standardHandler(window, callRef, event);
}

}  // namespace qvplat
