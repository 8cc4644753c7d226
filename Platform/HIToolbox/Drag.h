#pragma once
// The Drag Manager, as much of it as text editing needs. A drag holds items, each with typed
// flavours put once; text comes as 'TEXT' (Mac Japanese) and 'utxt' (UTF-16), and an item
// holding one answers for the other too, as the scrap does (Scrap.h).
//
// TrackDrag follows the mouse from the press until the release, in the window server. While
// the mouse is over a window whose automatic control drag tracking is on, or over a window's
// toolbar in any window, the deepest view under the mouse hears of the drag: when kEventControlDragEnter comes back handled with
// kEventParamControlWouldAcceptDrop true (from the view, or a superview it went on to), the
// view is the drag's target. It gets kEventControlDragWithin as the mouse moves over it and
// kEventControlDragLeave when the mouse leaves it or the button is released; on a release over
// it, then kEventControlDragReceive, whose status says whether the drop was taken. Each event
// carries the view (kEventParamDirectObject) and the drag (kEventParamDragRef). A receiver that
// takes the drop tells the sender what it did with SetDragDropAction (a move, or a copy).
//
// Not here: window tracking and receive handlers (InstallTrackingHandler and the rest), drag
// images and outlines (TrackDrag's region is not drawn), drags to or from other processes and
// the desktop, promised flavours, a drop location, and Escape cancelling a drag.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/CarbonEvents.h"

typedef UInt32 DragItemRef;
typedef FourCharCode FlavorType;
typedef UInt32 FlavorFlags;
typedef UInt32 DragAttributes;
typedef UInt32 DragActions;

enum : OSErr {
    badDragRefErr = -1850,
    badDragItemErr = -1851,
    badDragFlavorErr = -1852,
    duplicateFlavorErr = -1853,
    cantGetFlavorErr = -1854,
    dragNotAcceptedErr = -1857,
};

enum : FlavorFlags {
    // Only the process that made the drag may read it (every drag here stays in the process).
    flavorSenderOnly = 1u << 0,
    // Made from its text partner, not put by the sender.
    flavorSystemTranslated = 1u << 8,
};

enum : DragAttributes {
    kDragHasLeftSenderWindow = 1u << 0,
    kDragInsideSenderApplication = 1u << 1,
    kDragInsideSenderWindow = 1u << 2,
};

// Where a drag is, as a tracking handler hears it; the text engine's WETrackDrag takes them.
typedef SInt16 DragTrackingMessage;
enum : DragTrackingMessage {
    kDragTrackingEnterHandler = 1,
    kDragTrackingEnterWindow = 2,
    kDragTrackingInWindow = 3,
    kDragTrackingLeaveWindow = 4,
    kDragTrackingLeaveHandler = 5,
};

enum : DragActions {
    kDragActionNothing = 0,
    kDragActionCopy = 1u << 0,
    kDragActionMove = 1u << 4,
    kDragActionAll = 0xFFFFFFFFu,
};

// A drag and its items. badDragRefErr for a drag that is not one, badDragItemErr for an item
// reference the drag has no item of, badDragFlavorErr for a flavour the item neither holds nor
// can make, duplicateFlavorErr for a second put of a type.
OSErr NewDrag(DragRef* theDrag);
OSErr DisposeDrag(DragRef theDrag);
// Adds the flavour to the item of that reference, making the item first when it is new.
OSErr AddDragItemFlavor(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                        const void* dataPtr, Size dataSize, FlavorFlags theFlags);
OSErr CountDragItems(DragRef theDrag, UInt16* numItems);
// Items are counted from 1 in the order they were made.
OSErr GetDragItemReferenceNumber(DragRef theDrag, UInt16 index, DragItemRef* theItemRef);
OSErr CountDragItemFlavors(DragRef theDrag, DragItemRef theItemRef, UInt16* numFlavors);
OSErr GetFlavorType(DragRef theDrag, DragItemRef theItemRef, UInt16 index, FlavorType* theType);
OSErr GetFlavorFlags(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                     FlavorFlags* theFlags);
OSErr GetFlavorDataSize(DragRef theDrag, DragItemRef theItemRef, FlavorType theType,
                        Size* dataSize);
// *dataSize gives the room and comes back as the bytes copied from dataOffset on.
OSErr GetFlavorData(DragRef theDrag, DragItemRef theItemRef, FlavorType theType, void* dataPtr,
                    Size* dataSize, UInt32 dataOffset);

// While the drag is tracked: where the mouse is (screen coordinates; the pinned point is the
// same, nothing pins it here), the keys held now, at the press and at the release, and whether
// the mouse is inside the sender's window (the window the press was in) or has left it.
OSErr GetDragMouse(DragRef theDrag, Point* mouse, Point* globalPinnedMouse);
OSErr GetDragModifiers(DragRef theDrag, SInt16* modifiers, SInt16* mouseDownModifiers,
                       SInt16* mouseUpModifiers);
OSErr GetDragAttributes(DragRef theDrag, DragAttributes* flags);
// The actions the sender allows (all, unless it says otherwise), and the one the receiver
// took: kDragActionNothing until a receiver sets it, and after a drop nobody took.
OSErr SetDragAllowableActions(DragRef theDrag, DragActions inActions, Boolean isLocal);
OSErr GetDragAllowableActions(DragRef theDrag, DragActions* outActions);
OSErr SetDragDropAction(DragRef theDrag, DragActions inAction);
OSErr GetDragDropAction(DragRef theDrag, DragActions* outAction);

// Follows the drag from the press the record describes (its where and modifiers) until the
// release: noErr when a target took the drop, dragNotAcceptedErr when none did (also when the
// button was up already), userCanceledErr when the event loop was told to quit meanwhile.
// The region is the sender's outline of what is dragged and is not drawn.
OSErr TrackDrag(DragRef theDrag, const EventRecord* theEvent, RgnHandle theRegion);
// After a press at the screen point: waits until the mouse moves far enough from it to start
// a drag (true) or the button is released first (false).
Boolean WaitMouseMoved(Point initialGlobalMouse);
