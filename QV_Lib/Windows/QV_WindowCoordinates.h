#pragma once
// Points and rectangles between a window's coordinates and the screen's. A window's position
// is the top-left corner of its structure. Each answers false, changing nothing, when a
// pointer or the window is missing or the window's bounds cannot be read.

#include "Platform/HIToolbox/MacWindows.h"

Boolean QV_ConvertWindowPointToGlobal(CGPoint* ioPoint, WindowRef window);
Boolean QV_ConvertGlobalPointToWindow(CGPoint* ioPoint, WindowRef window);
Boolean QV_ConvertWindowRectToGlobal(CGRect* ioRect, WindowRef window);
Boolean QV_ConvertGlobalRectToWindow(CGRect* ioRect, WindowRef window);
