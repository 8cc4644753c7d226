#pragma once
// The theme's drawing: buttons, frames, tracks, menus and window frames drawn into a Core
// Graphics context in this system's own appearance. It is light and flat: near-white faces
// with hairline grey borders and softly rounded corners, one blue for what is chosen (a checked
// box, the default button, the selected menu item, the keyboard focus ring). A pressed part
// darkens, an inactive one (in a window in the background) loses its contrast and colour, and a
// disabled one fades further. The calls draw shapes and marks only: labels and titles are the
// caller's, drawn in the rectangle a call answers with the theme's text calls (ThemeText.h).
//
// Rectangles are in the context's user space. kHIThemeOrientationNormal is a view's context,
// y growing down; kHIThemeOrientationInverted a bottom-up one, in which the drawing is turned
// over so that it looks the same. Every call answers paramErr for a missing rectangle, record
// or context, an unknown orientation, or a kind it does not draw.

#include "Platform/CoreFoundation/CFDate.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/Graphics/ThemeText.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"

typedef UInt32 HIThemeOrientation;
enum : HIThemeOrientation {
    kHIThemeOrientationNormal = 0,
    kHIThemeOrientationInverted = 1,
};

// The draw states beside active, inactive and pressed (ThemeText.h). The little arrows are
// pressed in their upper or their lower half.
enum : ThemeDrawState {
    kThemeStatePressedUp = 2,
    kThemeStatePressedDown = 3,
    kThemeStateRollover = 6,
    kThemeStateUnavailable = 7,
    kThemeStateUnavailableInactive = 8,
};

// Fills with a theme brush's colour (Appearance.h) from then on; the info must be null.
OSStatus HIThemeSetFill(ThemeBrush inBrush, void* inInfo, CGContextRef inContext,
                        HIThemeOrientation inOrientation);

// Buttons.
typedef UInt16 ThemeButtonKind;
enum : ThemeButtonKind {
    kThemePushButton = 0,
    kThemeCheckBox = 1,
    kThemeRadioButton = 2,
    kThemePopupButton = 5,
    kThemeIncDecButton = 7,
    kThemeComboBox = 16,
};

typedef UInt16 ThemeButtonValue;
enum : ThemeButtonValue {
    kThemeButtonOff = 0,
    kThemeButtonOn = 1,
    kThemeButtonMixed = 2,
};

typedef UInt16 ThemeButtonAdornment;
enum : ThemeButtonAdornment {
    kThemeAdornmentNone = 0,
    kThemeAdornmentDefault = 1 << 0,
    kThemeAdornmentFocus = 1 << 2,
};

struct HIThemeAnimationTimeInfo {
    CFAbsoluteTime start;
    CFAbsoluteTime current;
};

struct HIThemeAnimationFrameInfo {
    UInt32 index;
};

// The animation is not used: nothing here pulses.
struct HIThemeButtonDrawInfo {
    UInt32 version;
    ThemeDrawState state;
    ThemeButtonKind kind;
    ThemeButtonValue value;
    ThemeButtonAdornment adornment;
    union {
        HIThemeAnimationTimeInfo time;
        HIThemeAnimationFrameInfo frame;
    } animation;
};

// A push button fills its bounds; the default one is blue (kThemeAdornmentDefault) while its
// window is active. A check box or radio button draws its box at the left of the bounds,
// centred on their height, and leaves the rest for the title. A popup button has its arrows in
// a column at the right; a combo box is a text field with an arrow button at its right end;
// the little arrows fill their bounds, one half pressed in kThemeStatePressedUp or
// kThemeStatePressedDown. kThemeAdornmentFocus draws the focus ring around the button.
// outLabelRect (may be null) is where the title or text goes.
OSStatus HIThemeDrawButton(const HIRect* inBounds, const HIThemeButtonDrawInfo* inDrawInfo,
                           CGContextRef inContext, HIThemeOrientation inOrientation,
                           HIRect* outLabelRect);

// The ring that shows the keyboard focus, just outside the rectangle; nothing without focus.
OSStatus HIThemeDrawFocusRect(const HIRect* inRect, Boolean inHasFocus, CGContextRef inContext,
                              HIThemeOrientation inOrientation);

// Group boxes: a primary one is a softly tinted panel with a border, a secondary one (inside
// another) a border alone. The title is the caller's, above the box.
typedef UInt32 HIThemeGroupBoxKind;
enum : HIThemeGroupBoxKind {
    kHIThemeGroupBoxKindPrimary = 0,
    kHIThemeGroupBoxKindSecondary = 1,
};

struct HIThemeGroupBoxDrawInfo {
    UInt32 version;
    ThemeDrawState state;
    HIThemeGroupBoxKind kind;
};

OSStatus HIThemeDrawGroupBox(const HIRect* inRect, const HIThemeGroupBoxDrawInfo* inDrawInfo,
                             CGContextRef inContext, HIThemeOrientation inOrientation);

// The frame of an edit text field or a list: a white field inside a hairline border, with the
// focus ring around it while it has the keyboard focus.
typedef UInt32 HIThemeFrameKind;
enum : HIThemeFrameKind {
    kHIThemeFrameTextFieldSquare = 0,
    kHIThemeFrameListBox = 1,
};

struct HIThemeFrameDrawInfo {
    UInt32 version;
    HIThemeFrameKind kind;
    ThemeDrawState state;
    Boolean isFocused;
};

OSStatus HIThemeDrawFrame(const HIRect* inRect, const HIThemeFrameDrawInfo* inDrawInfo,
                          CGContextRef inContext, HIThemeOrientation inOrientation);

// A well sunk into the surface, as an image well shows its picture in; the button record's
// state and kThemeAdornmentFocus apply, its kind is not read.
OSStatus HIThemeDrawGenericWell(const HIRect* inRect, const HIThemeButtonDrawInfo* inDrawInfo,
                                CGContextRef inContext, HIThemeOrientation inOrientation);

// Tracks: scroll bars.
typedef UInt16 ThemeTrackKind;
enum : ThemeTrackKind {
    kThemeScrollBarMedium = 0,
    kThemeScrollBarSmall = 1,
};

typedef UInt8 ThemeTrackEnableState;
enum : ThemeTrackEnableState {
    kThemeTrackActive = 0,
    kThemeTrackDisabled = 1,
    kThemeTrackNothingToScroll = 2,
    kThemeTrackInactive = 3,
};

// Which part is pressed: the arrow at the start (left or top), the track before the thumb,
// the thumb, the track after it, the arrow at the end.
typedef UInt8 ThemeTrackPressState;
enum : ThemeTrackPressState {
    kThemeLeftOutsideArrowPressed = 0x01,
    kThemeLeftTrackPressed = 0x04,
    kThemeThumbPressed = 0x08,
    kThemeRightTrackPressed = 0x10,
    kThemeRightOutsideArrowPressed = 0x40,
    kThemeTopOutsideArrowPressed = kThemeLeftOutsideArrowPressed,
    kThemeTopTrackPressed = kThemeLeftTrackPressed,
    kThemeBottomTrackPressed = kThemeRightTrackPressed,
    kThemeBottomOutsideArrowPressed = kThemeRightOutsideArrowPressed,
};

typedef UInt16 ThemeTrackAttributes;
enum : ThemeTrackAttributes {
    kThemeTrackHorizontal = 1 << 0,
    kThemeTrackShowThumb = 1 << 2,
    kThemeTrackNoScrollBarArrows = 1 << 4,
    kThemeTrackHasFocus = 1 << 5,
};

enum : OSStatus {
    errInvalidPartCode = -30588,
};

// viewsize is how much of the whole the view shows, in the units of the value: the thumb is
// to the track as viewsize is to (max - min + viewsize), and never shorter than it is wide.
struct ScrollBarTrackInfo {
    SInt32 viewsize;
    ThemeTrackPressState pressState;
};

struct HIThemeTrackDrawInfo {
    UInt32 version;
    ThemeTrackKind kind;
    HIRect bounds;
    SInt32 min;
    SInt32 max;
    SInt32 value;
    UInt32 reserved;
    ThemeTrackAttributes attributes;
    ThemeTrackEnableState enableState;
    UInt8 filler1;
    union {
        ScrollBarTrackInfo scrollbar;
    } trackInfo;
};

// A scroll bar in its bounds: arrows at both ends (none with kThemeTrackNoScrollBarArrows),
// the track between them, and the thumb at the value when kThemeTrackShowThumb is set and
// there is something to scroll. The ghost rectangle is not drawn and may be null.
OSStatus HIThemeDrawTrack(const HIThemeTrackDrawInfo* inDrawInfo, const HIRect* inGhostRect,
                          CGContextRef inContext, HIThemeOrientation inOrientation);
// Where a part of the track lies (kControlUpButtonPart, kControlDownButtonPart,
// kControlPageUpPart, kControlPageDownPart, kControlIndicatorPart, kControlEntireControl);
// errInvalidPartCode for one it has not, such as the arrows of a bar without them.
OSStatus HIThemeGetTrackPartBounds(const HIThemeTrackDrawInfo* inDrawInfo,
                                   ControlPartCode inPartCode, HIRect* outPartBounds);
// The part under the point, as drawn; false, with kControlNoPart, outside the bounds.
Boolean HIThemeHitTestTrack(const HIThemeTrackDrawInfo* inDrawInfo, const HIPoint* inMousePoint,
                            ControlPartCode* outPartHit);

// Menus.
typedef UInt16 ThemeMenuBarState;
enum : ThemeMenuBarState {
    kThemeMenuBarNormal = 0,
    kThemeMenuBarSelected = 1,
};

typedef UInt16 ThemeMenuState;
enum : ThemeMenuState {
    kThemeMenuActive = 0,
    kThemeMenuSelected = 1,
    kThemeMenuDisabled = 3,
};

typedef UInt16 ThemeMenuType;
enum : ThemeMenuType {
    kThemeMenuTypePullDown = 0,
    kThemeMenuTypePopUp = 1,
    kThemeMenuTypeHierarchical = 2,
};

typedef UInt16 ThemeMenuItemType;
enum : ThemeMenuItemType {
    kThemeMenuItemPlain = 0,
    kThemeMenuItemHierarchical = 1,
};

struct HIThemeMenuBarDrawInfo {
    UInt32 version;
    ThemeMenuBarState state;
    UInt32 attributes;
};

struct HIThemeMenuTitleDrawInfo {
    UInt32 version;
    ThemeMenuState state;
    UInt32 attributes;
    float condensedTitleExtra;
};

struct HIThemeMenuDrawInfo {
    UInt32 version;
    ThemeMenuType menuType;
};

struct HIThemeMenuItemDrawInfo {
    UInt32 version;
    ThemeMenuItemType itemType;
    ThemeMenuState state;
};

OSStatus HIThemeDrawMenuBarBackground(const HIRect* inBounds,
                                      const HIThemeMenuBarDrawInfo* inDrawInfo,
                                      CGContextRef inContext, HIThemeOrientation inOrientation);
// A selected title is highlighted in blue, its label then white.
OSStatus HIThemeDrawMenuTitle(const HIRect* inMenuBarRect, const HIRect* inTitleRect,
                              const HIThemeMenuTitleDrawInfo* inDrawInfo, CGContextRef inContext,
                              HIThemeOrientation inOrientation, HIRect* outLabelRect);
OSStatus HIThemeDrawMenuBackground(const HIRect* inMenuRect,
                                   const HIThemeMenuDrawInfo* inMenuDrawInfo,
                                   CGContextRef inContext, HIThemeOrientation inOrientation);
// The item's background (blue when selected) and, for a hierarchical item, the arrow at its
// right; outContentRect (may be null) is where the mark, text and command key go.
OSStatus HIThemeDrawMenuItem(const HIRect* inMenuRect, const HIRect* inItemRect,
                             const HIThemeMenuItemDrawInfo* inDrawInfo, CGContextRef inContext,
                             HIThemeOrientation inOrientation, HIRect* outContentRect);
OSStatus HIThemeDrawMenuSeparator(const HIRect* inMenuRect, const HIRect* inItemRect,
                                  const HIThemeMenuItemDrawInfo* inDrawInfo, CGContextRef inContext,
                                  HIThemeOrientation inOrientation);

// Window frames.
typedef UInt16 ThemeWindowType;
enum : ThemeWindowType {
    kThemeDocumentWindow = 0,
    kThemeDialogWindow = 1,
    kThemeMovableDialogWindow = 2,
    kThemeAlertWindow = 3,
    kThemeMovableAlertWindow = 4,
    kThemePlainDialogWindow = 5,
    kThemeUtilityWindow = 8,
    kThemeSheetWindow = 10,
    kThemeDrawerWindow = 11,
};

typedef UInt32 ThemeWindowAttributes;
enum : ThemeWindowAttributes {
    kThemeWindowHasGrow = 1 << 1,
    kThemeWindowHasHorizontalZoom = 1 << 3,
    kThemeWindowHasVerticalZoom = 1 << 4,
    kThemeWindowHasFullZoom = kThemeWindowHasHorizontalZoom | kThemeWindowHasVerticalZoom,
    kThemeWindowHasCloseBox = 1 << 5,
    kThemeWindowHasCollapseBox = 1 << 6,
    kThemeWindowHasTitleText = 1 << 7,
};

typedef UInt16 ThemeTitleBarWidget;
enum : ThemeTitleBarWidget {
    kThemeWidgetCloseBox = 0,
    kThemeWidgetZoomBox = 1,
    kThemeWidgetCollapseBox = 2,
};

struct HIThemeWindowDrawInfo {
    UInt32 version;
    ThemeDrawState state;
    ThemeWindowType windowType;
    ThemeWindowAttributes attributes;
    float titleHeight;
    float titleWidth;
};

struct HIThemeWindowWidgetDrawInfo {
    UInt32 version;
    ThemeDrawState widgetState;
    ThemeTitleBarWidget widgetType;
    ThemeDrawState windowState;
    ThemeWindowType windowType;
    ThemeWindowAttributes attributes;
    float titleHeight;
    float titleWidth;
};

// The title bar, titleHeight high, above the content rectangle (nothing for a height of 0),
// active or inactive by the state; outTitleRect (may be null) is where the title goes,
// centred on the window and clear of the widgets.
OSStatus HIThemeDrawWindowFrame(const HIRect* inContRect, const HIThemeWindowDrawInfo* inDrawInfo,
                                CGContextRef inContext, HIThemeOrientation inOrientation,
                                HIRect* outTitleRect);
// A close, collapse or zoom widget in its place in the title bar above the content rectangle:
// from the left, each of those the attributes name after the ones before it.
OSStatus HIThemeDrawTitleBarWidget(const HIRect* inContRect,
                                   const HIThemeWindowWidgetDrawInfo* inDrawInfo,
                                   CGContextRef inContext, HIThemeOrientation inOrientation);

typedef UInt32 ThemeGrowDirection;
enum : ThemeGrowDirection {
    kThemeGrowLeft = 1 << 0,
    kThemeGrowRight = 1 << 1,
    kThemeGrowUp = 1 << 2,
    kThemeGrowDown = 1 << 3,
};

typedef UInt32 HIThemeGrowBoxKind;
enum : HIThemeGrowBoxKind {
    kHIThemeGrowBoxKindNormal = 0,
    kHIThemeGrowBoxKindNone = 1,
};

typedef UInt32 HIThemeGrowBoxSize;
enum : HIThemeGrowBoxSize {
    kHIThemeGrowBoxSizeNormal = 0,
    kHIThemeGrowBoxSizeSmall = 1,
};

struct HIThemeGrowBoxDrawInfo {
    UInt32 version;
    ThemeDrawState state;
    HIThemeGrowBoxKind kind;
    ThemeGrowDirection direction;
    HIThemeGrowBoxSize size;
};

// The grow box in the corner of the window at inOrigin, on the side the window grows away
// from: a box growing right and down lies above and to the left of the origin, 15 points
// square (11 small). kHIThemeGrowBoxKindNone draws nothing.
OSStatus HIThemeDrawGrowBox(const HIPoint* inOrigin, const HIThemeGrowBoxDrawInfo* inDrawInfo,
                            CGContextRef inContext, HIThemeOrientation inOrientation);
