#pragma once
// References to the toolbox's objects (views, windows, menus, toolbars, drags), shared by the
// event manager and the HIToolbox. The records behind them belong to the HIToolbox; here they
// are only names, so events can carry them and targets can be found for them.

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {
class HIObject;
class View;
class Window;
class Menu;
class Toolbar;
class ToolbarItem;
class Drag;
}  // namespace qvplat

typedef qvplat::HIObject* HIObjectRef;
typedef qvplat::View* ControlRef;
typedef ControlRef HIViewRef;
typedef qvplat::Window* WindowRef;
typedef qvplat::Menu* MenuRef;
typedef qvplat::Toolbar* HIToolbarRef;
typedef qvplat::ToolbarItem* HIToolbarItemRef;
typedef qvplat::Drag* DragRef;

// QuickDraw's region: a handle to a record that the drawing manager defines.
struct MacRegion;
typedef MacRegion* RgnPtr;
typedef RgnPtr* RgnHandle;

typedef UInt16 MenuItemIndex;
typedef UInt32 MenuCommand;

// The drawing context that draw events carry, and the mouse-tracking region named by entered
// and exited events; the drawing manager and the mouse-tracking calls define their records.
struct CGContext;
typedef CGContext* CGContextRef;
struct OpaqueMouseTrackingRef;
typedef OpaqueMouseTrackingRef* MouseTrackingRef;
