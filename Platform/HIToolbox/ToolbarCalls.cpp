// The toolbar calls.

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"

using qvplat::Toolbar;
using qvplat::ToolbarItem;

EventTargetRef HIObjectGetEventTarget(HIToolbarRef toolbar) {
    return HIObjectGetEventTarget(static_cast<HIObjectRef>(Toolbar::cast(toolbar)));
}

EventTargetRef HIObjectGetEventTarget(HIToolbarItemRef item) {
    return HIObjectGetEventTarget(static_cast<HIObjectRef>(ToolbarItem::cast(item)));
}

Boolean HIObjectIsOfClass(HIToolbarItemRef item, CFStringRef classID) {
    return HIObjectIsOfClass(static_cast<HIObjectRef>(ToolbarItem::cast(item)), classID);
}

OSStatus HIToolbarCreate(CFStringRef identifier, OptionBits attributes, HIToolbarRef* outToolbar) {
    return Toolbar::create(identifier, attributes, outToolbar);
}

OSStatus HIToolbarCopyIdentifier(HIToolbarRef toolbar, CFStringRef* outIdentifier) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || !outIdentifier) return paramErr;
    *outIdentifier = static_cast<CFStringRef>(CFRetain(self->identifier()));
    return noErr;
}

OSStatus HIToolbarGetAttributes(HIToolbarRef toolbar, OptionBits* outAttributes) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || !outAttributes) return paramErr;
    *outAttributes = self->attributes();
    return noErr;
}

OSStatus HIToolbarChangeAttributes(HIToolbarRef toolbar, OptionBits attrsToSet,
                                   OptionBits attrsToClear) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self) return paramErr;
    if ((attrsToSet | attrsToClear) & ~kHIToolbarValidAttrs) return paramErr;
    self->changeAttributes(attrsToSet, attrsToClear);
    return noErr;
}

OSStatus HIToolbarGetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode* outDisplayMode) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || !outDisplayMode) return paramErr;
    *outDisplayMode = self->displayMode();
    return noErr;
}

OSStatus HIToolbarSetDisplayMode(HIToolbarRef toolbar, HIToolbarDisplayMode displayMode) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || displayMode > kHIToolbarDisplayModeLabelOnly) return paramErr;
    self->setDisplayMode(displayMode);
    return noErr;
}

OSStatus HIToolbarGetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize* outSize) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || !outSize) return paramErr;
    *outSize = self->displaySize();
    return noErr;
}

OSStatus HIToolbarSetDisplaySize(HIToolbarRef toolbar, HIToolbarDisplaySize size) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || size > kHIToolbarDisplaySizeSmall) return paramErr;
    self->setDisplaySize(size);
    return noErr;
}

OSStatus HIToolbarCopyItems(HIToolbarRef toolbar, CFArrayRef* outItems) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || !outItems) return paramErr;
    const std::vector<ToolbarItem*>& items = self->items();
    std::vector<const void*> values(items.begin(), items.end());
    *outItems = CFArrayCreate(nullptr, values.data(), static_cast<CFIndex>(values.size()),
                              &kCFTypeArrayCallBacks);
    return *outItems ? noErr : OSStatus{memFullErr};
}

OSStatus HIToolbarCreateItemWithIdentifier(HIToolbarRef toolbar, CFStringRef identifier,
                                           CFTypeRef configData, HIToolbarItemRef* outItem) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self || !identifier || !outItem) return paramErr;
    qvplat::Owned<HIToolbarItemRef> item = self->makeItem(identifier, configData);
    if (!item) return eventNotHandledErr;
    *outItem = item.release();
    return noErr;
}

OSStatus HIToolbarInsertItemAtIndex(HIToolbarRef toolbar, HIToolbarItemRef item, CFIndex index) {
    Toolbar* self = Toolbar::cast(toolbar);
    ToolbarItem* inserted = ToolbarItem::cast(item);
    if (!self || !inserted) return paramErr;
    // An item belongs to one toolbar at a time, once.
    if (inserted->toolbar) return paramErr;
    self->insert(*inserted, index);
    return noErr;
}

OSStatus HIToolbarAppendItem(HIToolbarRef toolbar, HIToolbarItemRef item) {
    return HIToolbarInsertItemAtIndex(toolbar, item, -1);
}

OSStatus HIToolbarRemoveItemAtIndex(HIToolbarRef toolbar, CFIndex index) {
    Toolbar* self = Toolbar::cast(toolbar);
    if (!self) return paramErr;
    if (index < 0 || index >= static_cast<CFIndex>(self->items().size())) return paramErr;
    self->remove(index);
    return noErr;
}
