#pragma once
// The Appearance Manager's text: measuring and drawing a string in one of the theme's fonts,
// on one line or wrapped to a width, in the current port or in a view's drawing context.
//
// The theme fonts are Osaka: system 13, small system 11, small emphasized 11 bold, views 12,
// emphasized system 13 bold, application 12, label 10; kThemeCurrentPortFont is the current
// port's font, face and size. Latin letters draw with DejaVu Sans and Japanese with
// IPAGothic, as in menus and controls.

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/ToolboxTypes.h"

typedef UInt16 ThemeFontID;
enum : ThemeFontID {
    kThemeSystemFont = 0,
    kThemeSmallSystemFont = 1,
    kThemeSmallEmphasizedSystemFont = 2,
    kThemeViewsFont = 3,
    kThemeEmphasizedSystemFont = 4,
    kThemeApplicationFont = 5,
    kThemeLabelFont = 6,
    kThemeCurrentPortFont = 200,
};

typedef UInt32 ThemeDrawState;
enum : ThemeDrawState {
    kThemeStateInactive = 0,
    kThemeStateActive = 1,
    kThemeStatePressed = 2,
};

// Justifications.
enum : SInt16 {
    teFlushDefault = 0,
    teCenter = 1,
    teFlushRight = -1,
    teFlushLeft = -2,
};

// The size the text takes: ioBounds->h its width and ioBounds->v its height. With
// wrapToWidth the text is wrapped to the width ioBounds->h holds on the way in. outBaseline
// (may be null) is the first line's baseline measured up from the bottom: a negative number,
// minus the descent for one line. Line ends in the text always start new lines. paramErr for
// no string, no bounds, an unknown font, or wrapping to a width of 0 or less.
OSStatus GetThemeTextDimensions(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState,
                                Boolean inWrapToWidth, Point* ioBounds, SInt16* outBaseline);

// Draws the text from the top of the box, justified in it (teFlushDefault and teFlushLeft on
// the left) and clipped to it, wrapped to its width with inWrapToWidth. With a context
// (a view's, origin at the top left) the text takes the context's fill colour; with none it
// goes into the current port in its foreground colour. Inactive text is drawn half way to
// white.
OSStatus DrawThemeTextBox(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState,
                          Boolean inWrapToWidth, const Rect* inBoundingBox, SInt16 inJust,
                          CGContextRef inContext);
