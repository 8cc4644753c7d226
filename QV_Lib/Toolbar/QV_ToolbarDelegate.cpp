#include "QV_Lib/Toolbar/QV_ToolbarDelegate.h"

QV_ToolbarDelegate::~QV_ToolbarDelegate() = default;

OSStatus QV_ToolbarDelegate::ToolbarGetDefaultItems(CFMutableArrayRef) { return noErr; }

OSStatus QV_ToolbarDelegate::ToolbarGetAllowedItems(CFMutableArrayRef) { return noErr; }

HIToolbarItemRef QV_ToolbarDelegate::ToolbarCreateItemWithIdentifier(CFStringRef, CFTypeRef) {
    return nullptr;
}

HIToolbarItemRef QV_ToolbarDelegate::ToolbarCreateItemFromDrag(DragRef) { return nullptr; }

void QV_ToolbarDelegate::ToolbarItemAdded(HIToolbarItemRef, SInt32) {}
