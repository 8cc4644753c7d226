#include "QV_Lib/Controls/QV_Popup.h"

#include "QV_Lib/Utils/QV_Utils.h"

namespace {

void setItemText(MenuRef menu, MenuItemIndex item, const char* text) {
    std::string kept;
    CopyString(text, kept, 255);
    Str255 pascal;
    CStringToPascal(kept.c_str(), pascal, sizeof pascal);
    SetMenuItemText(menu, item, pascal);
}

}  // namespace

// The control holds a reference of its own to the copy, so this one is given back.
OSStatus QV_Popup::NewUniqMenu() {
    MenuRef copy = nullptr;
    OSStatus status = DuplicateMenu(GetMenuHandle(), &copy);
    if (status != noErr) return status;
    try {
        SetData(kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof copy, &copy);
    } catch (...) {
        ReleaseMenu(copy);
        throw;
    }
    ReleaseMenu(copy);
    return noErr;
}

void QV_Popup::ClearPopup() {
    MenuRef menu = GetMenuHandle();
    if (UInt16 count = CountMenuItems(menu)) DeleteMenuItems(menu, 1, count);
}

void QV_Popup::FixPopupMaximum() {
    MenuRef menu = GetMenuHandle();
    CalcMenuSize(menu);
    SetMaximum(CountMenuItems(menu));
}

OSStatus QV_Popup::AddPopupItem(CFStringRef text, MenuItemAttributes attributes,
                                MenuCommand command, Boolean fix) {
    MenuRef menu = GetMenuHandle();
    MenuItemIndex item = 0;
    OSStatus status = AppendMenuItemTextWithCFString(menu, CFSTR("x"), attributes, command, &item);
    if (status != noErr) return status;
    status = SetMenuItemTextWithCFString(menu, item, text);
    if (fix) FixPopupMaximum();
    return status;
}

OSStatus QV_Popup::AddPopupItem(const char* text, Boolean fix) {
    MenuRef menu = GetMenuHandle();
    AppendMenu(menu, reinterpret_cast<ConstStr255Param>("\001x"));
    setItemText(menu, CountMenuItems(menu), text);
    if (fix) FixPopupMaximum();
    return noErr;
}

OSStatus QV_Popup::AddPopupItems(const char** texts, int count, Boolean fix) {
    if (!texts) return noErr;
    OSStatus status = noErr;
    for (int i = 0; i < count; ++i) status = AddPopupItem(texts[i], false);
    if (fix) FixPopupMaximum();
    return status;
}

OSStatus QV_Popup::RemoveItems(int first, int count) {
    if (first < 1 || count < 0) return noErr;
    MenuRef menu = GetMenuHandle();
    if (count == 0) count = CountMenuItems(menu) - first + 1;
    if (count <= 0) return noErr;
    OSStatus status =
        DeleteMenuItems(menu, static_cast<MenuItemIndex>(first), static_cast<ItemCount>(count));
    FixPopupMaximum();
    return status;
}

OSStatus QV_Popup::EnableItem(int item, Boolean enable) {
    MenuRef menu = GetMenuHandle();
    auto apply = [menu, enable](int each) {
        if (enable) {
            EnableMenuItem(menu, static_cast<MenuItemIndex>(each));
        } else {
            DisableMenuItem(menu, static_cast<MenuItemIndex>(each));
        }
    };
    if (item >= 0) {
        apply(item);
    } else {
        for (int each = 1; each <= CountMenuItems(menu); ++each) apply(each);
    }
    return noErr;
}

OSStatus QV_Popup::CheckItem(int item, Boolean check, Boolean exclusive) {
    MenuRef menu = GetMenuHandle();
    if (check && exclusive) {
        for (int each = 0; each <= CountMenuItems(menu); ++each) {
            CheckMenuItem(menu, static_cast<MenuItemIndex>(each), each == item);
        }
    } else {
        CheckMenuItem(menu, static_cast<MenuItemIndex>(item), check);
    }
    return noErr;
}

SInt16 QV_Popup::CountItems() { return static_cast<SInt16>(CountMenuItems(GetMenuHandle())); }

MenuRef QV_Popup::GetMenuHandle() {
    MenuRef menu = nullptr;
    GetData(kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof menu, &menu, nullptr);
    return menu;
}

Boolean QV_Popup::GetPopupItem(int item, std::string& text) {
    text.clear();
    MenuRef menu = GetMenuHandle();
    if (item < 1 || item > CountMenuItems(menu)) return false;
    Str255 pascal;
    GetMenuItemText(menu, static_cast<MenuItemIndex>(item), pascal);
    PascalToString(pascal, text);
    return true;
}

int QV_Popup::GetPopupSelection(std::string& text) {
    text.clear();
    const int selected = GetValue();
    GetPopupItem(selected, text);
    return selected;
}
