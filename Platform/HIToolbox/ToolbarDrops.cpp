// Drags from elsewhere dropped on a toolbar in a window. When a drag comes over the toolbar, the
// toolbar asks its delegate for an item made from it (kEventToolbarCreateItemFromDrag); a
// delegate that makes one, because it takes the drag's flavours, makes the toolbar the drag's
// target, and on the drop that item goes where the mouse is, as a palette entry would. The
// item is asked for on entering, since the delegate alone knows which drags it takes; one not
// dropped is let go when the next drag comes or the toolbar goes.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/DragRecord.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {

Owned<HIToolbarItemRef> Toolbar::makeItemFromDrag(DragRef drag) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    Owned<EventRef> event(Event::create(kEventClassToolbar, kEventToolbarCreateItemFromDrag,
                                        GetCurrentEventTime(), 0));
    event.get()->parameters().set(kEventParamDragRef, typeDragRef, sizeof drag, &drag);
    return itemAnswered(*event.get());
}

OSStatus Toolbar::answerDrag(Event& event) {
    DragRef ref = nullptr;
    event.parameters().get(kEventParamDragRef, typeDragRef, nullptr, sizeof ref, nullptr, &ref);
    Drag* drag = Drag::live(ref);
    if (!drag || !view_ || !window_) return eventNotHandledErr;
    switch (event.kind()) {
        case kEventControlDragEnter: {
            dragItem_ = makeItemFromDrag(ref);
            if (!dragItem_) return eventNotHandledErr;
            answerWouldAcceptDrop(event);
            return noErr;
        }
        case kEventControlDragWithin:
        case kEventControlDragLeave:
            return noErr;
        case kEventControlDragReceive: {
            Owned<HIToolbarItemRef> item = std::move(dragItem_);
            if (!item) return dragNotAcceptedErr;
            insert(*item.get(), dropIndex(dragMouseIn(*view_, *drag)));
            SetDragDropAction(ref, kDragActionCopy);
            return noErr;
        }
        default:
            return eventNotHandledErr;
    }
}

}  // namespace qvplat
