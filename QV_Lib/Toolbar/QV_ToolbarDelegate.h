#pragma once
// What a toolbar asks its owner: the identifiers of its default and allowed items, an item for
// an identifier or a drag, and that an item was added. Every tool is its toolbar's delegate.
// The defaults add nothing and make nothing.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/HIToolbox/HIToolbar.h"

class QV_ToolbarDelegate {
public:
    QV_ToolbarDelegate() = default;
    QV_ToolbarDelegate(const QV_ToolbarDelegate&) = delete;
    QV_ToolbarDelegate& operator=(const QV_ToolbarDelegate&) = delete;
    virtual ~QV_ToolbarDelegate();

    // Add item identifiers (CFStringRef) to the array; a status other than noErr leaves the
    // toolbar's event unhandled.
    virtual OSStatus ToolbarGetDefaultItems(CFMutableArrayRef identifiers);
    virtual OSStatus ToolbarGetAllowedItems(CFMutableArrayRef identifiers);
    // A new item the toolbar takes over, or null.
    virtual HIToolbarItemRef ToolbarCreateItemWithIdentifier(CFStringRef identifier,
                                                             CFTypeRef configData);
    virtual HIToolbarItemRef ToolbarCreateItemFromDrag(DragRef drag);
    virtual void ToolbarItemAdded(HIToolbarItemRef item, SInt32 index);
};
