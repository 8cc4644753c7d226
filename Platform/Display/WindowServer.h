#pragma once
// The window server: the main screen with its menu bar, and the window list in front-to-back
// order with the choice of the active window. Every window on the screen is in the list from
// its creation to its disposal, shown or not. The toolbox sees it as WindowServerInterface.
// Private to Platform/.

#include <vector>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

namespace qvplat {

class Window;

class WindowServer final : public WindowServerInterface {
public:
    static WindowServer& the();

    // The main screen in screen coordinates (its graphics device's bounds), and the menu bar's
    // height along its top.
    Rect screenBounds() const;
    SInt16 menuBarHeight() const { return menuBarHeight_; }
    Rect availableBounds() const override;
    // Tests and the display back ends may set another screen size.
    void setScreenSize(SInt16 width, SInt16 height);

    // Front first, shown and hidden windows alike.
    const std::vector<Window*>& windows() const override { return windows_; }
    void add(Window& window) override;
    void remove(Window& window) override;
    // In front of every window of its layer; a sheet's or drawer's parent comes along.
    void bringToFront(Window& window) override;
    // A sheet just in front of its parent, a drawer just behind it and active with it.
    void attach(Window& window) override;
    // Just behind `other` (of the same layer), or to the back of its layer when null.
    void sendBehind(Window& window, Window* other) override;
    // The frontmost visible window at a screen point, that takes clicks.
    Window* windowAt(Point where) const;
    Window* frontVisible() const override;
    Window* active() const { return active_; }
    // Chooses the active window again after a change of visibility, order or modal state:
    // the innermost modal window when it is on screen, else the frontmost visible window
    // that takes activation. A sheet's parent and the drawers of active windows are active
    // with it.
    void updateActivation() override;
    // Points the user focus at the key window's keyboard focus, else at the window, else at
    // nothing (the application); after every change of either.
    void updateUserFocus() override;
    // The window that takes the keys: a drawer of the active window that a person last pressed
    // in while it is on the screen, else the active window.
    Window* keyWindow() const;
    // A person pressed in the window (WindowInput).
    void pressedIn(Window& window);
    // An explicit activation request.
    void activate(Window& window, bool activate) override;
    OSStatus handleStandardInput(Window& window, EventHandlerCallRef callRef,
                                 Event& event) override;

private:
    WindowServer();
    std::vector<Window*>::iterator find(Window& window);
    void insertAtFrontOfLayer(Window& window);
    Window* chooseActive() const;
    std::vector<Window*> activeFamily(Window* chosen) const;

    SInt16 menuBarHeight_ = 22;
    std::vector<Window*> windows_;
    Window* active_ = nullptr;
    Window* pressed_ = nullptr;
};

}  // namespace qvplat
