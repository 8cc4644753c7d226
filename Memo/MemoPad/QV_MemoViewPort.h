#pragma once
// Where a view lies in its window's port, for the QuickDraw drawing the editor and the
// pictograms do: the view's bounds in the window content's coordinates, truncated to pixels.

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"

Rect QV_MemoViewPortRect(HIViewRef view);
