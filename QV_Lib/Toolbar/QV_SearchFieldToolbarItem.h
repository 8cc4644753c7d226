#pragma once
// A toolbar item whose own view is a search field, 80 to 180 wide and 20 high, with an optional
// menu of search kinds: a subclass of the platform's toolbar item registered as
// "com.orvel.quenvar.searchfieldtoolbaritem" on first use. Text accepted in the field (Return)
// goes to the field's window as the program's own event below; Return is never text in it.
// Choosing a search kind checks it in the menu and shows its text as the field's descriptive
// text. The item's label is greyed except while its toolbar shows labels only; choosing the
// item (in the label-only mode, or from the overflow menu) puts the keyboard focus in the
// field and sends the item's command, kQVSearchFieldItemCommand.

#include "Platform/HIToolbox/HIToolbar.h"

extern const CFStringRef kQVSearchFieldToolbarItemClassID;

enum : UInt32 {
    // The event sent to the window for an accepted search: class 'srfd' (the search field's), the
    // text as its direct object (typeCFStringRef) and, when the item has a menu, the chosen
    // search kind's command in kQVSearchCommandParam (typeHICommand).
    kQVEventSearchTextEntered = 1000,
    kQVSearchCommandParam = 'mcmd',
    kQVSearchFieldItemCommand = 'tbpr',
};

void RegisterCustomToolbarSearchFieldItemClass();
// The menu (with the index of its item chosen first) or, without one, the descriptive text is
// kept by the item; label and help text are set when given. Null when the item cannot be made.
// The caller owns it.
HIToolbarItemRef CreateSearchFieldToolbarItem(CFStringRef identifier, OptionBits itemAttributes,
                                              CFStringRef label, CFStringRef helpText,
                                              OptionBits searchAttributes, MenuRef menu,
                                              UInt16 menuItemIndex, CFStringRef descriptiveText);
// Greys the label of a search-field item in a toolbar unless the toolbar shows labels only.
// -1 for a null item, 0 for one that is no search-field item, -2 for one in no toolbar, else
// the status of reading the toolbar's display mode.
OSStatus UpdateLabelDisable(HIToolbarItemRef item);
