#pragma once
// What the editor keeps in its engine's user information. Private to QV_Lib/Editor.

#include "Platform/WASTE/WASTE.h"

// The editor itself, so that the hooks find it.
inline constexpr WESelector kEditorTag = 'QVWX';
// The erase colour: red and green as one 32-bit value, blue in the first half of another.
inline constexpr WESelector kEraseColorTag1 = 'Ecl1';
inline constexpr WESelector kEraseColorTag2 = 'Ecl2';
