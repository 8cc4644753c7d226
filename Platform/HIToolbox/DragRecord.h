#pragma once
// The record behind DragRef: the items with their flavours, and what tracking the drag learns
// (where the mouse is, the keys, the sender's window) and the receiver answers (the action).
// The calls on the items are DragItems.cpp's; the window server tracks the drag. Private to
// Platform/.

#include <vector>

#include "Platform/HIToolbox/Drag.h"
#include "Platform/HIToolbox/FlavorList.h"

namespace qvplat {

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

}  // namespace qvplat
