#pragma once
// The views a window holds that the framework looks for: the content view, the toolbar view
// with its items and search field, and the window buttons, found under the window's root.

#include "Platform/HIToolbox/HIToolbar.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"

// Null when the window has none.
HIViewRef QV_GetContentView(WindowRef window);

// The first of the root's subviews, in the root's order, of the toolbar view's kind.
HIViewRef QV_GetToolbarView(WindowRef window);
// 0 when the window has no toolbar view.
OSStatus QV_EnableToolbarItems(WindowRef window, Boolean enable);
// Every window button of the root; the status of the last one, 0 when there is none.
OSStatus QV_EnableWindowButtons(WindowRef window, Boolean enable);

// The first toolbar item view whose first subview is a search field: that subview.
HIViewRef QV_GetSearchField(WindowRef window);
Boolean QV_IsSearchFieldAvailable(WindowRef window);
// Shows the window's toolbar if it is hidden (and with icons if it shows labels only), widens
// the window 20 points at a time until the search field shows, and gives the field the
// keyboard focus in its text, all its text selected. The widening stops at the right edge of
// the screen's room for windows, or when the window grows no wider; the field gets the focus
// all the same. 0 when the window has no search field; otherwise the first failing status.
OSStatus QV_FocusIntoTheSearchField(WindowRef window);
