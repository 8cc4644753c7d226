#pragma once
// What a person does with the menu bar. A press on a title opens its menu (after asking for
// the status of its items' commands); dragging across the bar opens the menu under the mouse
// instead; a release on an enabled item chooses it, a release anywhere else closes the menu,
// except on the menu's own title: a click on a title leaves its menu open until the next
// press, whose release on an item chooses it (a press elsewhere closes it and goes no further;
// so does waiting 15 seconds).
// A key pressed with the command key chooses the item that has it as its command key (letters
// match either case), searching the bar's menus in order and their submenus depth first.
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
