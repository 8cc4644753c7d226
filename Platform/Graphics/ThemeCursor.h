#pragma once
// The theme cursor in use, for the display to show and tests to read. Private to Platform/.

#include "Platform/Graphics/Appearance.h"

namespace qvplat {

// The arrow until SetThemeCursor chooses another.
ThemeCursor currentThemeCursor();

}  // namespace qvplat
