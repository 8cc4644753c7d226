#pragma once
// Layout helpers for views.

#include "Platform/HIToolbox/HIToolbox.h"

class QV_Layout {
public:
    // Drops every binding, scaling and position of the view and lays it out again at once; a
    // null view is left alone.
    static void Clear(HIViewRef view);
};
