#pragma once
// The window server's tracking of the menus that controls pop up: the menu window is kept on
// the screen below the menu bar, and tracked as every menu window is (MenuTracking), its
// opener the control that was pressed. Private to Platform/.

namespace qvplat {

class PopUpMenuInput {
public:
    // Gives the toolbox the tracking (PopUpMenuTracking); the input sources call it when they
    // are made.
    static void install();
};

}  // namespace qvplat
