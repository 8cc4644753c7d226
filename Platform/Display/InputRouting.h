#pragma once
// Where input goes when the event loop takes it: the application's standard handler's routing,
// which runs at the event dispatcher once that handler is installed (RunApplicationEventLoop,
// InstallStandardEventHandler). A press in the menu bar tracks the menus, except while a window
// is modal, when it is dropped and command keys choose no menu item. Other mouse events go to
// the window under the point, with kEventParamWindowRef and kEventParamWindowMouseLocation (root
// coordinates) added; while a window is modal, a window outside its reach takes nothing and
// the event is dropped, as the platform beeps; over no window they go on to the application.
// An input method's updates go to the Text Services Manager's routing (TextServicesInput).
// The wheel (kEventMouseWheelMoved) goes to the view under the mouse instead, and on up its
// superviews to the window and the application. Before each mouse event is routed, the tracking
// areas the mouse left and entered hear of it (TrackingAreaCrossings), and a move sets the cursor
// (CursorTracking).
// A key pressed with the command key goes to the menu bar first. Keys, text and commands go to
// the user focus, which the window server keeps on the key window's keyboard focus view
// (WindowServer::keyWindow), else on the window. Private to Platform/.

namespace qvplat {

class Window;

class InputRouting {
public:
    // Gives the routing to the application's standard handler, and the tracking of pop-up menus
    // to the toolbox (PopUpMenuInput); the input sources call it when they are made.
    static void install();
    // The innermost modal window, the sheets and drawers on it, and every window while none
    // is modal.
    static bool withinModalReach(const Window& window);
};

}  // namespace qvplat
