#pragma once
// The record behind DragRef: the items with their flavours, and what tracking the drag learns
// (where the mouse is, the keys, the sender's window) and the receiver answers (the action).
// The calls on the items are DragItems.cpp's; the window server tracks the drag. Private to
// Platform/.

#include <vector>

#include "Platform/HIToolbox/Drag.h"
#include "Platform/HIToolbox/FlavorList.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class View;

struct DragItem {
    DragItemRef reference = 0;
    FlavorList flavors;
};

class Drag {
public:
    // The drag behind a reference, or null for one NewDrag did not make or that was disposed
    // of.
    static Drag* live(DragRef ref);
    static Drag* make();
    static void dispose(Drag* drag);

    DragItem* item(DragItemRef reference);

    std::vector<DragItem> items;
    Point mouse{};
    SInt16 modifiers = 0;
    SInt16 downModifiers = 0;
    SInt16 upModifiers = 0;
    DragAttributes attributes = kDragInsideSenderApplication;
    DragActions allowable = kDragActionAll;
    DragActions dropAction = kDragActionNothing;
    // The window the press was in; null outside every window.
    WindowRef senderWindow = nullptr;

private:
    Drag() = default;
};

// For the views that take drops (DropTargets.cpp): kEventControlDragEnter answered with
// kEventParamControlWouldAcceptDrop true, and where the drag's mouse is in the view's own
// coordinates (the origin for a view in no window).
void answerWouldAcceptDrop(Event& event);
HIPoint dragMouseIn(const View& view, const Drag& drag);

}  // namespace qvplat
