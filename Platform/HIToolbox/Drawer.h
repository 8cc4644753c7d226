#pragma once
// What a drawer window keeps beside the window: its preferred edge, offsets, state and the
// edge it is on, and how far it is out of its parent (0 closed, 1 open), which its slide
// changes on the loop's clock. Where it lies follows from its parent's bounds and that
// openness. Private to Platform/.

#include <memory>

#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/WindowAnimation.h"

namespace qvplat {

class Window;

class Drawer {
public:
    explicit Drawer(Window& window) : window_(window) {}

    OptionBits preferredEdge = kWindowEdgeDefault;
    CGFloat leadingOffset = 0;
    CGFloat trailingOffset = 0;

    WindowDrawerState state() const { return state_; }
    // The edge in use while the drawer is not closed, else the preferred one; never the default.
    OptionBits currentEdge() const;
    // Lies against its parent: opening, open or closing.
    bool isOut() const { return state_ != kWindowDrawerClosed; }

    // A synchronous call returns once the slide is over.
    enum class Call { Synchronous, Asynchronous };
    OSStatus open(OptionBits edge, Call call);
    OSStatus close(Call call);

    // The content bounds the drawer has against its parent for the wanted ones: its size
    // across the edge comes from `wanted`, the rest from the parent and how far it is out.
    Rect placed(const Rect& wanted) const;
    // The drawer goes back in at once, without its events: its parent or itself is going.
    void withdraw();

private:
    // Slides towards `openness`, then `arrived`; a slide under way turns back from where it is.
    void slide(float openness, void (Drawer::*arrived)());
    void opened();
    void closed();
    bool hasRoom(OptionBits edge) const;
    OptionBits chooseEdge(OptionBits asked) const;
    void place();

    Window& window_;
    WindowDrawerState state_ = kWindowDrawerClosed;
    OptionBits edge_ = kWindowEdgeLeft;
    float openness_ = 0;
    std::unique_ptr<WindowAnimation> slide_;
};

}  // namespace qvplat
