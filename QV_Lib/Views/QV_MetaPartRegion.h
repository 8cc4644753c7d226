#pragma once
// The part regions of a drawn view: its structure and content meta parts are its whole
// bounds; any other part leaves the region as it is.

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"

// Always noErr, as the views answer the part-region event.
OSStatus QV_MetaPartRegion(const CGRect& bounds, short part, RgnHandle region);
