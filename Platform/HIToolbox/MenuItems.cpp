// Adding, removing and naming a menu's items.

#include "Platform/HIToolbox/Menu.h"

namespace {

using qvplat::Menu;
using qvplat::MenuItem;
using qvplat::Owned;

MenuItem makeItem(CFStringRef text, MenuItemAttributes attributes, MenuCommand commandID) {
    MenuItem item;
    item.text = Owned<CFStringRef>(CFStringCreateCopy(nullptr, text));
    item.command = commandID;
    item.attributes = attributes & ~kMenuItemAttrDisabled;
    item.enabled = !(attributes & kMenuItemAttrDisabled);
    return item;
}

}  // namespace

OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text,
                                        MenuItemAttributes attributes, MenuCommand commandID,
                                        MenuItemIndex* outNewItem) {
    Menu* record = Menu::live(menu);
    if (!record) return qvplat::missingMenuStatus(menu);
    if (!text) return paramErr;
    MenuItemIndex index = record->insert(makeItem(text, attributes, commandID), record->count());
    if (outNewItem) *outNewItem = index;
    return noErr;
}

OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID) {
    Menu* record = Menu::live(menu);
    if (!record) return qvplat::missingMenuStatus(menu);
    if (!text) return paramErr;
    record->insert(makeItem(text, attributes, commandID), afterItem);
    return noErr;
}

OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text) {
    auto found = qvplat::findMenuItem(menu, item);
    if (!found.item) return found.status;
    if (!text) return paramErr;
    found.item->text = Owned<CFStringRef>(CFStringCreateCopy(nullptr, text));
    return noErr;
}

OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outText) {
    if (!outText) return paramErr;
    auto found = qvplat::findMenuItem(menu, item);
    if (!found.item) return found.status;
    *outText = CFStringCreateCopy(nullptr, found.item->text.get());
    return noErr;
}

void SetMenuItemText(MenuRef menu, MenuItemIndex item, ConstStr255Param text) {
    auto found = qvplat::findMenuItem(menu, item);
    if (!found.item || !text) return;
    found.item->text = Owned<CFStringRef>(
        CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingMacJapanese));
}

void GetMenuItemText(MenuRef menu, MenuItemIndex item, Str255 outText) {
    if (!outText) return;
    outText[0] = 0;
    auto found = qvplat::findMenuItem(menu, item);
    if (!found.item) return;
    CFStringRef text = found.item->text.get();
    // Conversion stops at the last character that fits whole, so no double-byte character
    // is cut; characters outside Mac Japanese become '?'.
    CFIndex used = 0;
    CFStringGetBytes(text, CFRange{0, CFStringGetLength(text)}, kCFStringEncodingMacJapanese, '?',
                     false, outText + 1, 255, &used);
    outText[0] = static_cast<unsigned char>(used);
}

OSStatus GetMenuItemAttributes(MenuRef menu, MenuItemIndex item,
                               MenuItemAttributes* outAttributes) {
    if (!outAttributes) return paramErr;
    auto found = qvplat::findMenuItem(menu, item);
    if (!found.item) return found.status;
    *outAttributes = found.item->attributes |
                     (found.item->enabled ? 0u : MenuItemAttributes{kMenuItemAttrDisabled});
    return noErr;
}

void DeleteMenuItem(MenuRef menu, MenuItemIndex item) { DeleteMenuItems(menu, item, 1); }

OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems) {
    auto found = qvplat::findMenuItem(menu, firstItem);
    if (!found.item) return found.status;
    Menu::live(menu)->erase(firstItem, numItems);
    return noErr;
}
