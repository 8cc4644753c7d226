// The toolbar item calls.

#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarItem.h"

using qvplat::ToolbarItem;

namespace {

CFStringRef copyOrNull(CFStringRef text) {
    return text ? static_cast<CFStringRef>(CFRetain(text)) : nullptr;
}

}  // namespace

OSStatus HIToolbarItemConfigDataChanged(HIToolbarItemRef item) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    if (self->toolbar) self->toolbar->itemDataChanged();
    return noErr;
}

OSStatus HIToolbarItemCreate(CFStringRef identifier, OptionBits options,
                             HIToolbarItemRef* outItem) {
    if (!outItem) return paramErr;
    return ToolbarItem::create(kHIToolbarItemClassID, identifier, options, outItem);
}

OSStatus HIToolbarItemCopyIdentifier(HIToolbarItemRef item, CFStringRef* outIdentifier) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self || !outIdentifier) return paramErr;
    *outIdentifier = copyOrNull(self->identifier());
    return noErr;
}

OSStatus HIToolbarItemGetAttributes(HIToolbarItemRef item, OptionBits* outAttributes) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self || !outAttributes) return paramErr;
    *outAttributes = self->attributes();
    return noErr;
}

OSStatus HIToolbarItemChangeAttributes(HIToolbarItemRef item, OptionBits attrsToSet,
                                       OptionBits attrsToClear) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    if ((attrsToSet | attrsToClear) & ~kHIToolbarItemValidAttrs) return paramErr;
    self->changeAttributes(attrsToSet, attrsToClear);
    return noErr;
}

OSStatus HIToolbarItemSetLabel(HIToolbarItemRef item, CFStringRef label) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    self->setLabel(label);
    return noErr;
}

OSStatus HIToolbarItemCopyLabel(HIToolbarItemRef item, CFStringRef* outLabel) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self || !outLabel) return paramErr;
    *outLabel = copyOrNull(self->label());
    return noErr;
}

OSStatus HIToolbarItemSetHelpText(HIToolbarItemRef item, CFStringRef shortText,
                                  CFStringRef longText) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    self->setHelpText(shortText, longText);
    return noErr;
}

OSStatus HIToolbarItemCopyHelpText(HIToolbarItemRef item, CFStringRef* outShortText,
                                   CFStringRef* outLongText) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    if (outShortText) *outShortText = copyOrNull(self->helpText());
    if (outLongText) *outLongText = copyOrNull(self->longHelpText());
    return noErr;
}

OSStatus HIToolbarItemSetCommandID(HIToolbarItemRef item, MenuCommand commandID) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    self->setCommand(commandID);
    return noErr;
}

OSStatus HIToolbarItemGetCommandID(HIToolbarItemRef item, MenuCommand* outCommandID) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self || !outCommandID) return paramErr;
    *outCommandID = self->command();
    return noErr;
}

OSStatus HIToolbarItemSetIconRef(HIToolbarItemRef item, IconRef icon) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    self->setIcon(icon);
    return noErr;
}

OSStatus HIToolbarItemSetImage(HIToolbarItemRef item, CGImageRef image) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    self->setImage(image);
    return noErr;
}

OSStatus HIToolbarItemCopyImage(HIToolbarItemRef item, CGImageRef* outImage) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self || !outImage) return paramErr;
    CGImageRef image = self->image();
    *outImage = image ? static_cast<CGImageRef>(const_cast<void*>(CFRetain(image))) : nullptr;
    return noErr;
}

HIToolbarRef HIToolbarItemGetToolbar(HIToolbarItemRef item) {
    ToolbarItem* self = ToolbarItem::cast(item);
    return self ? self->toolbar : nullptr;
}

Boolean HIToolbarItemIsEnabled(HIToolbarItemRef item) {
    ToolbarItem* self = ToolbarItem::cast(item);
    return self && self->isEnabled();
}

OSStatus HIToolbarItemSetEnabled(HIToolbarItemRef item, Boolean enabled) {
    ToolbarItem* self = ToolbarItem::cast(item);
    if (!self) return paramErr;
    self->setEnabled(enabled);
    return noErr;
}
