#pragma once
// What a person does with the menu bar. A press on a title opens its menu, which is tracked as
// every menu window is (MenuTracking): an item chosen there sends its command. A key pressed
// with the command key chooses the item that has it as its command key (letters match either
// case), searching the bar's menus in order and their submenus depth first.
// Private to Platform/.

namespace qvplat {

class Event;

class MenuBarInput {
public:
    // Tracks a press in the bar; answers whether one was there to track.
    static bool track(const Event& mouseDown);
    // False when no item has the key, so the key goes on to the keyboard focus.
    static bool chooseItemForKey(const Event& rawKeyDown);
};

}  // namespace qvplat
