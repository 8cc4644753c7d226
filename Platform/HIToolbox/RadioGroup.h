#pragma once
// The radio group: the radio buttons among its subviews, of which its value names the one on.
// Private to Platform/.

#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class View;

// The radio button's group, null when its superview is no radio group.
View* radioGroupOf(const View& radio);
// The radio button's index in its group, from 1 in the order the buttons were added.
SInt32 radioIndex(const View& group, const View& radio);

}  // namespace qvplat
