#include "Platform/HIToolbox/StandardToolbarItems.h"

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/ToolbarItem.h"

namespace qvplat {
namespace {

bool named(const ToolbarItem& item, CFStringRef identifier) {
    return item.identifier() && CFEqual(item.identifier(), identifier);
}

}  // namespace

Owned<HIToolbarItemRef> makeStandardToolbarItem(CFStringRef identifier) {
    struct Standard {
        CFStringRef identifier;
        OptionBits attributes;
        CFStringRef label;
        MenuCommand command;
    };
    const Standard standards[] = {
        {kHIToolbarSeparatorIdentifier, kHIToolbarItemIsSeparator | kHIToolbarItemAllowDuplicates,
         nullptr, 0},
        {kHIToolbarSpaceIdentifier, kHIToolbarItemAllowDuplicates, nullptr, 0},
        {kHIToolbarFlexibleSpaceIdentifier, kHIToolbarItemAllowDuplicates, nullptr, 0},
        {kHIToolbarCustomizeIdentifier, kHIToolbarItemNoAttributes, CFSTR("Customize"),
         kHICommandCustomizeToolbar},
    };
    if (!stringCast(identifier)) return {};
    for (const Standard& standard : standards) {
        if (!CFEqual(identifier, standard.identifier)) continue;
        ToolbarItem* item = nullptr;
        if (ToolbarItem::create(kHIToolbarItemClassID, identifier, standard.attributes, &item) !=
            noErr) {
            return {};
        }
        if (standard.label) item->setLabel(standard.label);
        item->setCommand(standard.command);
        return Owned<HIToolbarItemRef>(item);
    }
    return {};
}

bool isToolbarSpace(const ToolbarItem& item) { return named(item, kHIToolbarSpaceIdentifier); }

bool isFlexibleToolbarSpace(const ToolbarItem& item) {
    return named(item, kHIToolbarFlexibleSpaceIdentifier);
}

bool isToolbarCustomizeItem(const ToolbarItem& item) {
    return named(item, kHIToolbarCustomizeIdentifier);
}

CFStringRef paletteLabel(const ToolbarItem& item) {
    if (item.isSeparator()) return CFSTR("Separator");
    if (isToolbarSpace(item)) return CFSTR("Space");
    if (isFlexibleToolbarSpace(item)) return CFSTR("Flexible Space");
    return item.label();
}

}  // namespace qvplat
