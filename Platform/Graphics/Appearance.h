#pragma once
// The Appearance Manager's colours and cursors: theme brushes as colours and as a port's
// background, and the theme cursor in use.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Graphics/QuickDraw.h"

typedef SInt16 ThemeBrush;
typedef UInt32 ThemeCursor;

enum : ThemeBrush {
    kThemeBrushSecondaryHighlightColor = -4,
    kThemeBrushPrimaryHighlightColor = -3,
    kThemeBrushWhite = -2,
    kThemeBrushBlack = -1,
    kThemeBrushDialogBackgroundActive = 1,
    kThemeBrushDialogBackgroundInactive = 2,
    kThemeBrushAlertBackgroundActive = 3,
    kThemeBrushAlertBackgroundInactive = 4,
    kThemeBrushModelessDialogBackgroundActive = 5,
    kThemeBrushModelessDialogBackgroundInactive = 6,
    kThemeBrushDocumentWindowBackground = 15,
    kThemeBrushDrawerBackground = 51,
};

enum : ThemeCursor {
    kThemeArrowCursor = 0,
    kThemeCopyArrowCursor = 1,
    kThemeAliasArrowCursor = 2,
    kThemeContextualMenuArrowCursor = 3,
    kThemeIBeamCursor = 4,
    kThemeCrossCursor = 5,
    kThemePlusCursor = 6,
    kThemeWatchCursor = 7,
    kThemeClosedHandCursor = 8,
    kThemeOpenHandCursor = 9,
    kThemePointingHandCursor = 10,
    kThemeCountingUpHandCursor = 11,
    kThemeCountingDownHandCursor = 12,
    kThemeCountingUpAndDownHandCursor = 13,
    kThemeSpinningCursor = 14,
    kThemeResizeLeftCursor = 15,
    kThemeResizeRightCursor = 16,
    kThemeResizeLeftRightCursor = 17,
    kThemeNotAllowedCursor = 18,
};

// The brush's colour: one appearance for every depth of 2 bits and more; at depth 1 each
// brush is black or white, whichever is nearer. paramErr for an unknown brush or no colour.
OSStatus GetThemeBrushAsColor(ThemeBrush brush, SInt16 depth, Boolean colorDevice, RGBColor* color);
// Makes the brush's colour the current port's background pattern.
OSStatus SetThemeBackground(ThemeBrush brush, SInt16 depth, Boolean isColorDevice);
// paramErr for a cursor the theme does not have.
OSStatus SetThemeCursor(ThemeCursor cursor);
