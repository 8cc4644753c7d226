#pragma once
// The window manager's model: windows of a class with attributes, their structure and content
// bounds on the screen, the root view holding the content view and the window buttons,
// properties, visibility, ordering and activation, resize limits and transitions. Windows
// are counted HIObjects and event targets whose parent is the application. Drawing comes
// with the drawing manager; here a window records what needs redrawing and has its port.

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"

struct ControlID;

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
    kWindowToolbarButtonRgn = 41,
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
// Control IDs of the window buttons (signature 'wind'). The toolbar button, at the right of
// the title bar of a window with kWindowToolbarButtonAttribute, sends
// kEventWindowToolbarSwitchMode when it is clicked.
enum : SInt32 {
    kWindowCloseButtonID = 2,
    kWindowCollapseButtonID = 3,
    kWindowZoomButtonID = 4,
    kWindowToolbarButtonID = 41,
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
// Shows, hides, moves or resizes the window (the rectangle is the new structure bounds) over
// kWindowTransitionDuration of the event loop's clock, and returns when it is done; timers
// fire meanwhile and input waits in the queue. A window being shown is visible from the
// start and one being hidden until the end, while the window's transition (its effect, action
// and progress) tells the drawing how far it has come; a move or resize passes through the
// bounds between, each with its bounds events. A change that changes nothing ends at once.
inline constexpr EventTime kWindowTransitionDuration = 0.2;
OSStatus TransitionWindow(WindowRef window, WindowTransitionEffect effect,
                          WindowTransitionAction action, const HIRect* bounds);
// The content bounds the window zooms back to from its standard state, in screen coordinates.
OSStatus SetWindowUserState(WindowRef window, const Rect* inStatePtr);
OSStatus GetWindowUserState(WindowRef window, Rect* outStatePtr);
// The part of the device's screen that windows may take: below the menu bar. A null device
// is the main screen.
OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* outBounds);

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

// Whether the drag manager takes drags over the window to the views under them itself, so
// they need no drag handlers of their own. Off for a new window.
OSStatus SetAutomaticControlDragTrackingEnabledForWindow(WindowRef window, Boolean enabled);
OSStatus IsAutomaticControlDragTrackingEnabledForWindow(WindowRef window, Boolean* outEnabled);

// Drawers: windows of kDrawerWindowClass that slide out of an edge of their parent window and
// back. An open drawer lies against the parent's structure along the whole edge, less the
// leading offset (from the top, or from the left for the top and bottom edges) and the
// trailing one; its own width (or height, on the top and bottom edges) is what its content
// bounds give it. It moves and resizes with the parent, is on the screen while the parent is,
// just behind it, and is active when the parent is; once a person presses in it, it takes the
// keys until a press elsewhere or until it closes.
typedef UInt32 WindowDrawerState;
enum : WindowDrawerState {
    kWindowDrawerOpening = 1,
    kWindowDrawerOpen = 2,
    kWindowDrawerClosing = 3,
    kWindowDrawerClosed = 4,
};
enum : OptionBits {
    kWindowEdgeDefault = 0,
    kWindowEdgeTop = 1 << 0,
    kWindowEdgeLeft = 1 << 1,
    kWindowEdgeBottom = 1 << 2,
    kWindowEdgeRight = 1 << 3,
};
// Opening or closing takes kWindowDrawerSlideDuration of the event loop's clock (a part of it
// when the drawer turns back half-way). A drawer hears kEventWindowDrawerOpening before it
// opens and kEventWindowDrawerClosing before it closes, either of which a handler answering
// userCanceledErr refuses, then kEventWindowDrawerOpened or kEventWindowDrawerClosed when it
// is there. Asynchronously the call returns at once and the drawer stays opening (closing)
// until its slide ends; otherwise the call returns when it has.
inline constexpr EventTime kWindowDrawerSlideDuration = 0.2;
// A drawer is given its parent while it is closed; a null parent takes it away.
OSStatus SetDrawerParent(WindowRef drawer, WindowRef parent);
WindowRef GetDrawerParent(WindowRef drawer);
// The default edge is the left one.
OSStatus SetDrawerPreferredEdge(WindowRef drawer, OptionBits edge);
OptionBits GetDrawerPreferredEdge(WindowRef drawer);
// The edge the drawer is on while it is not closed; a closed drawer's preferred edge.
OptionBits GetDrawerCurrentEdge(WindowRef drawer);
WindowDrawerState GetDrawerState(WindowRef drawer);
OSStatus SetDrawerOffsets(WindowRef drawer, CGFloat leadingOffset, CGFloat trailingOffset);
OSStatus GetDrawerOffsets(WindowRef drawer, CGFloat* outLeadingOffset, CGFloat* outTrailingOffset);
// kWindowEdgeDefault opens on the preferred edge when the main screen's available bounds have
// room for the drawer there, else on the opposite edge if that has room, else on the preferred
// one all the same; any other edge is taken as it is. A drawer without a parent is refused.
OSStatus OpenDrawer(WindowRef drawer, OptionBits edge, Boolean async);
OSStatus CloseDrawer(WindowRef drawer, Boolean async);

// Holds back drawing to the screen until the matching EnableScreenUpdates, so several changes
// show at once; the calls nest.
OSStatus DisableScreenUpdates();
OSStatus EnableScreenUpdates();

// What needs redrawing, in the content's coordinates (its top-left is (0, 0)).
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);
OSStatus ValidWindowRect(WindowRef window, const Rect* bounds);

// A window's port: made on first use, sized to the window's content and following its size,
// gone with the window.
CGrafPtr GetWindowPort(WindowRef window);
WindowRef GetWindowFromPort(CGrafPtr port);
// Between screen coordinates and the current port's: a window's port has its origin at the
// top-left of the window's content, and any other port's coordinates are the screen's. They
// are QuickDraw's calls, answered here because only the toolbox knows where a port's window is.
void GlobalToLocal(Point* point);
void LocalToGlobal(Point* point);
// Makes the brush the background of the window's port; with update, its content is redrawn.
OSStatus SetThemeWindowBackground(WindowRef window, ThemeBrush brush, Boolean update);

// The mouse. Points are in a port's local coordinates: a window's port has the top-left of
// the window's content at (0, 0), any other port takes screen coordinates (MouseTrackingResult
// is the toolbox's, beside HIViewTrackMouseLocation).

// Where the last mouse event left the mouse, in the current port.
void GetMouse(Point* mouseLoc);
// The modifier keys (kEventParamKeyModifiers' bits) as the last mouse or key event taken
// left them.
UInt32 GetCurrentKeyModifiers();
// While the button is held, waits up to the timeout for the mouse to be dragged or released
// and answers where it is then (in the port, null for the current one), with the modifiers:
// kMouseTrackingMouseDragged, kMouseTrackingMouseUp, or kMouseTrackingTimedOut when nothing
// came in time. With the button up it answers kMouseTrackingMouseUp at once. A loop told to
// quit meanwhile answers its status, as a release.
OSStatus TrackMouseLocationWithOptions(GrafPtr inPort, OptionBits inOptions, EventTimeout inTimeout,
                                       Point* outPt, UInt32* outModifiers,
                                       MouseTrackingResult* outResult);
OSStatus TrackMouseLocation(GrafPtr inPort, Point* outPt, MouseTrackingResult* outResult);
