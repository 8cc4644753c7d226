#pragma once
// A pop-up button seen through its menu: the items are filled, emptied, enabled, checked and
// read, the control's maximum kept equal to their number, and a popup can take a copy of its
// own of a menu it shares with others. Items count from 1; the value is the chosen item.

#include <string>

#include "Platform/HIToolbox/Menus.h"
#include "QV_Lib/Controls/QV_Control.h"

class QV_Popup : public QV_Control {
public:
    using QV_Control::QV_Control;

    // The control's menu becomes a copy of it, so the popup's later changes stay its own.
    OSStatus NewUniqMenu();
    void ClearPopup();
    // Measures the menu and sets the control's maximum to its item count.
    void FixPopupMaximum();
    // The text is shown as it is, metacharacters and all.
    OSStatus AddPopupItem(CFStringRef text, MenuItemAttributes attributes, MenuCommand command,
                          Boolean fix);
    // Mac Japanese, at most 255 bytes, cut between characters.
    OSStatus AddPopupItem(const char* text, Boolean fix);
    // The status of the last addition; nothing for a null array.
    OSStatus AddPopupItems(const char** texts, int count, Boolean fix);
    // A count of 0 removes every item from `first` to the end; nothing for a first item below 1
    // or a negative count.
    OSStatus RemoveItems(int first, int count);
    // An item below 0 stands for every item.
    OSStatus EnableItem(int item, Boolean enable);
    // Checking exclusively unchecks every other item.
    OSStatus CheckItem(int item, Boolean check, Boolean exclusive);
    SInt16 CountItems();
    MenuRef GetMenuHandle();
    // False, with `text` empty, for an item outside the menu.
    Boolean GetPopupItem(int item, std::string& text);
    // The chosen item's index, and its text in `text`.
    int GetPopupSelection(std::string& text);
};
