#pragma once
// What a person does with a window's toolbar beyond pressing its items, which are views and go
// the way of every view: a press on the overflow button opens, below it, the menu of the items
// that did not fit, tracked as every menu is (MenuTracking), the button pressed meanwhile; the
// item chosen there is chosen in the toolbar. While the toolbar's
// customization sheet is up, an item dragged within the toolbar moves to where it is dropped
// and one dragged out of it is removed, unless it cannot be; a palette entry of the sheet
// dragged into the toolbar is put where it is dropped, and the default set replaces the items.
// Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class Event;
class Toolbar;
class ToolbarCustomization;
class View;
class Window;

class ToolbarInput {
public:
    // Whether the press was the toolbar's to take; while a sheet other than the customization
    // sheet is up (`sheetShown`) the toolbar takes none.
    static bool press(Window& window, const Event& mouseDown, bool sheetShown);

private:
    static bool dragFromPalette(ToolbarCustomization& customization, Window& sheet, Point where);
    static void dragItem(Toolbar& toolbar, HIPoint inView);
    static void openOverflowMenu(Toolbar& toolbar, Window& window, View& button);
};

}  // namespace qvplat
