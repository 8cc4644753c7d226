#pragma once
// What the toolbox asks of the window server, which stands above it (Platform/Display): the
// window list in front-to-back order with the choice of the active window, the room the
// screen leaves for windows, and the standard handling of a window's input. The toolbox
// reaches the server only through this interface. Private to Platform/.

#include <vector>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;
class Window;

class WindowServerInterface {
public:
    // Front first, shown and hidden windows alike; every window from its creation to its
    // disposal.
    virtual const std::vector<Window*>& windows() const = 0;
    virtual void add(Window& window) = 0;
    virtual void remove(Window& window) = 0;
    // In front of every window of its layer; just behind `other`, or to the back of its layer
    // when null.
    virtual void bringToFront(Window& window) = 0;
    virtual void sendBehind(Window& window, Window* other) = 0;
    // A sheet just in front of its parent, a drawer just behind it and active with it.
    virtual void attach(Window& window) = 0;
    virtual Window* frontVisible() const = 0;
    // After a change of visibility, order or keyboard focus, and an explicit request.
    virtual void updateActivation() = 0;
    virtual void updateUserFocus() = 0;
    virtual void activate(Window& window, bool activate) = 0;
    // The main screen below the menu bar.
    virtual Rect availableBounds() const = 0;
    // A window's standard handler hands its mouse, keyboard and text events and its cursor
    // changes here; eventNotHandledErr for what the window does not take.
    virtual OSStatus handleStandardInput(Window& window, EventHandlerCallRef callRef,
                                         Event& event) = 0;

protected:
    ~WindowServerInterface() = default;
};

// The window server. Platform/Display defines it: the one call of the toolbox that is
// answered from above.
WindowServerInterface& windowServer();

}  // namespace qvplat
