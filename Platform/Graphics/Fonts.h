#pragma once
// The Font Manager: font families by number and by name. Names are Mac Japanese Pascal
// strings. The system and application fonts (systemFont and applFont in QuickDraw.h) are
// Osaka, the Japanese font: IPAGothic for Japanese text with DejaVu Sans for Latin letters.
// The classic families Geneva, Monaco, Times, Helvetica and Courier keep their numbers and
// are served by the DejaVu families; every family fontconfig knows is found by its names
// too, under a number derived from its name (so the same fonts give the same numbers).

#include "Platform/CoreFoundation/MacTypes.h"

typedef SInt16 FMFontFamily;

enum : FMFontFamily {
    kInvalidFontFamily = -1,
    kFontIDGeneva = 3,
    kFontIDMonaco = 4,
    kFontIDTimes = 20,
    kFontIDHelvetica = 21,
    kFontIDCourier = 22,
    kFontIDOsaka = 16384,
};

// The family of that name, or 0 (the system font) when there is none.
void GetFNum(ConstStr255Param name, short* familyID);
// The family's name, or an empty string for a number no family has.
void GetFontName(short familyID, Str255 name);
// The family of that name, or kInvalidFontFamily.
FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name);
