#pragma once
// The window manager's model: windows of a class with attributes, their structure and content
// bounds on the screen, the root view holding the content view and the window buttons,
// properties, visibility, ordering and activation, resize limits and transitions. Windows
// are counted HIObjects and event targets whose parent is the application. Drawing comes
// with the drawing manager; here a window records what needs redrawing.

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/HIToolbox/HIGeometry.h"

struct ControlID;

// The screen's graphics device; the drawing manager defines the record.
struct GDevice;
typedef GDevice* GDPtr;
typedef GDPtr* GDHandle;

typedef UInt32 WindowClass;
enum : WindowClass {
    kAlertWindowClass = 1,
    kMovableAlertWindowClass = 2,
    kModalWindowClass = 3,
    kMovableModalWindowClass = 4,
    kFloatingWindowClass = 5,
    kDocumentWindowClass = 6,
    kUtilityWindowClass = 8,
    kHelpWindowClass = 10,
    kSheetWindowClass = 11,
    kToolbarWindowClass = 12,
    kPlainWindowClass = 13,
    kOverlayWindowClass = 14,
    kSheetAlertWindowClass = 15,
    kAltPlainWindowClass = 16,
    kDrawerWindowClass = 20,
    kAllWindowClasses = 0xFFFFFFFF,
};

typedef OptionBits WindowAttributes;
enum : WindowAttributes {
    kWindowNoAttributes = 0,
    kWindowCloseBoxAttribute = 1u << 0,
    kWindowHorizontalZoomAttribute = 1u << 1,
    kWindowVerticalZoomAttribute = 1u << 2,
    kWindowFullZoomAttribute = kWindowHorizontalZoomAttribute | kWindowVerticalZoomAttribute,
    kWindowCollapseBoxAttribute = 1u << 3,
    kWindowResizableAttribute = 1u << 4,
    kWindowSideTitlebarAttribute = 1u << 5,
    kWindowToolbarButtonAttribute = 1u << 6,
    kWindowMetalAttribute = 1u << 8,
    kWindowNoUpdatesAttribute = 1u << 16,
    kWindowNoActivatesAttribute = 1u << 17,
    kWindowOpaqueForEventsAttribute = 1u << 18,
    kWindowCompositingAttribute = 1u << 19,
    kWindowNoShadowAttribute = 1u << 21,
    kWindowHideOnSuspendAttribute = 1u << 24,
    kWindowStandardHandlerAttribute = 1u << 25,
    kWindowHideOnFullScreenAttribute = 1u << 26,
    kWindowInWindowMenuAttribute = 1u << 27,
    kWindowLiveResizeAttribute = 1u << 28,
    kWindowIgnoreClicksAttribute = 1u << 29,
    kWindowNoConstrainAttribute = 1u << 31,
    kWindowStandardDocumentAttributes = kWindowCloseBoxAttribute | kWindowFullZoomAttribute |
                                        kWindowCollapseBoxAttribute | kWindowResizableAttribute,
    kWindowStandardFloatingAttributes = kWindowCloseBoxAttribute | kWindowCollapseBoxAttribute,
};

// Parts of a window whose bounds GetWindowBounds answers, in screen coordinates.
typedef UInt16 WindowRegionCode;
enum : WindowRegionCode {
    kWindowTitleBarRgn = 0,
    kWindowTitleTextRgn = 1,
    kWindowCloseBoxRgn = 2,
    kWindowZoomBoxRgn = 3,
    kWindowDragRgn = 5,
    kWindowGrowRgn = 6,
    kWindowCollapseBoxRgn = 7,
    kWindowStructureRgn = 32,
    kWindowContentRgn = 33,
    kWindowUpdateRgn = 34,
    kWindowGlobalPortRgn = 40,
};

// The window's content view under its root, and the kind of the close, minimize and zoom
// buttons that the root holds beside it.
extern const ControlID kHIViewWindowContentID;
enum : OSType {
    kControlKindWindowButton = 'wbut',
};
// Control IDs of the window buttons (signature 'wind').
enum : SInt32 {
    kWindowCloseButtonID = 2,
    kWindowCollapseButtonID = 3,
    kWindowZoomButtonID = 4,
};

typedef UInt32 WindowTransitionEffect;
enum : WindowTransitionEffect {
    kWindowZoomTransitionEffect = 1,
    kWindowSheetTransitionEffect = 2,
    kWindowSlideTransitionEffect = 3,
    kWindowFadeTransitionEffect = 4,
    kWindowGenieTransitionEffect = 5,
};

typedef UInt32 WindowTransitionAction;
enum : WindowTransitionAction {
    kWindowShowTransitionAction = 1,
    kWindowHideTransitionAction = 2,
    kWindowMoveTransitionAction = 3,
    kWindowResizeTransitionAction = 4,
};

// kEventParamAttributes of kEventWindowBoundsChanging and kEventWindowBoundsChanged.
enum : UInt32 {
    kWindowBoundsChangeUserDrag = 1 << 0,
    kWindowBoundsChangeUserResize = 1 << 1,
    kWindowBoundsChangeSizeChanged = 1 << 2,
    kWindowBoundsChangeOriginChanged = 1 << 3,
    kWindowBoundsChangeZoom = 1 << 4,
};

typedef UInt32 PropertyCreator;
typedef UInt32 PropertyTag;

enum : OSStatus {
    errWindowPropertyNotFound = -5604,
    errWindowDoesNotHaveProxy = -5605,
    errInvalidWindowProperty = -5603,
    errWindowRegionCodeInvalid = -30593,
    errUnsupportedWindowAttributesForClass = -5617,
};

// Creation and disposal. The content bounds are in screen coordinates; the caller owns the
// new window, and DisposeWindow hides it, takes it off the screen and releases that reference.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes,
                         const Rect* contentBounds, WindowRef* outWindow);
void DisposeWindow(WindowRef window);
Boolean IsValidWindowPtr(WindowRef window);
EventTargetRef GetWindowEventTarget(WindowRef window);

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese,
                                WindowAttributes clearThese);

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);
void SetWRefCon(WindowRef window, SRefCon data);
SRefCon GetWRefCon(WindowRef window);

// Bounds, in screen coordinates. The structure is the content with the title bar above it.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* outRect);
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* bounds);
// Moves the content's top-left corner to (h, v).
void MoveWindow(WindowRef window, SInt16 h, SInt16 v, Boolean front);
// Sizes the content, keeping its top-left corner.
void SizeWindow(WindowRef window, SInt16 width, SInt16 height, Boolean update);
// The smallest and largest content sizes a person can give the window; null leaves one as is.
OSStatus SetWindowResizeLimits(WindowRef window, const HISize* minLimits, const HISize* maxLimits);
OSStatus GetWindowResizeLimits(WindowRef window, HISize* outMinLimits, HISize* outMaxLimits);
// Show, hide, move or resize (the rectangle is the new structure bounds), completed at once.
OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect,
                          WindowTransitionAction action, const HIRect* bounds);
// The part of the device's screen that windows may take: below the menu bar. A null device
// is the main screen.
OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* outBounds);
GDHandle GetMainDevice();

// Visibility, ordering and activation. Windows are ordered by layer (floating windows above
// documents, modal windows and alerts above both, a sheet just above its parent) and, within
// a layer, front first. The frontmost visible window that takes activation is the active one.
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
void ShowHide(WindowRef window, Boolean showFlag);
Boolean IsWindowVisible(WindowRef window);
void SelectWindow(WindowRef window);
void BringToFront(WindowRef window);
// Null as the window behind means the back of the window's layer.
void SendBehind(WindowRef window, WindowRef behindWindow);
Boolean IsWindowActive(WindowRef window);
OSStatus ActivateWindow(WindowRef window, Boolean activate);
WindowRef FrontWindow();
WindowRef FrontNonFloatingWindow();
WindowRef GetWindowList();
WindowRef GetNextWindow(WindowRef window);
WindowRef GetFrontWindowOfClass(WindowClass windowClass, Boolean mustBeVisible);
WindowRef GetNextWindowOfClass(WindowRef inWindow, WindowClass windowClass, Boolean mustBeVisible);
Boolean IsWindowCollapsed(WindowRef window);
OSStatus CollapseWindow(WindowRef window, Boolean collapse);

// Properties by creator and tag.
OSStatus SetWindowProperty(WindowRef window, PropertyCreator creator, PropertyTag tag,
                           ByteCount size, const void* data);
OSStatus GetWindowProperty(WindowRef window, PropertyCreator creator, PropertyTag tag,
                           ByteCount bufferSize, ByteCount* outActualSize, void* buffer);
OSStatus GetWindowPropertySize(WindowRef window, PropertyCreator creator, PropertyTag tag,
                               ByteCount* outSize);
OSStatus RemoveWindowProperty(WindowRef window, PropertyCreator creator, PropertyTag tag);

// Holds back drawing to the screen until the matching EnableScreenUpdates, so several changes
// show at once; the calls nest.
OSStatus DisableScreenUpdates();
OSStatus EnableScreenUpdates();

// What needs redrawing, in the content's coordinates (its top-left is (0, 0)).
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);
OSStatus ValidWindowRect(WindowRef window, const Rect* bounds);
