#pragma once
// The toolbox's objects and views: HIObject classes and instances, the view tree with its
// geometry, states, control IDs, data, properties, values, titles, keyboard focus, hit
// testing, invalidation and layout. Everything runs on the main thread.

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Graphics/CGGeometry.h"

namespace qvplat {
class HIObjectClass;
}  // namespace qvplat

typedef qvplat::HIObjectClass* HIObjectClassRef;

// The view system's geometry is Core Graphics'.
typedef CGPoint HIPoint;
typedef CGSize HISize;
typedef CGRect HIRect;

enum : OSStatus {
    errInvalidWindowRef = -5600,
    controlPropertyInvalid = -5603,
    controlPropertyNotFoundErr = -5604,
    errDataNotSupported = -30581,
    errUnknownControl = -30584,
    errCouldntSetFocus = -30585,
    errCantEmbedIntoSelf = -30594,
    hiObjectClassExistsErr = -22080,
    hiObjectClassHasInstancesErr = -22081,
    hiObjectClassHasSubclassesErr = -22082,
    hiObjectClassNotFoundErr = -22084,
};

// HIObject classes. A subclass's handler gets the construct, initialize and destruct events
// for its own level: the construct event carries the new instance ('hioi', typeHIObjectRef),
// and the handler answers its instance data in the same parameter as typeVoidPtr; from then on
// the handler's user data is that instance data. Initialize goes to the subclass first and to
// its base through CallNextEventHandler; destruct goes to each level, subclass first.
#define kHIObjectClassID CFSTR("com.apple.hiobject")
#define kHIViewClassID CFSTR("com.apple.hiview")

OSStatus HIObjectRegisterSubclass(CFStringRef classID, CFStringRef baseClassID, OptionBits options,
                                  EventHandlerUPP constructProc, ItemCount numEvents,
                                  const EventTypeSpec* eventList, void* constructData,
                                  HIObjectClassRef* outClassRef);
OSStatus HIObjectUnregisterClass(HIObjectClassRef classRef);
// The initialization event (class 'hiob', kind 2) may be null; the caller keeps its own.
OSStatus HIObjectCreate(CFStringRef classID, EventRef constructData, HIObjectRef* outObject);
EventTargetRef HIObjectGetEventTarget(HIObjectRef object);
// The instance data of the object's level of that class, null when it is not of the class.
void* HIObjectDynamicCast(HIObjectRef object, CFStringRef classID);
Boolean HIObjectIsOfClass(HIObjectRef object, CFStringRef classID);
CFStringRef HIObjectCopyClassID(HIObjectRef object);
void HIObjectPrintDebugInfo(HIObjectRef object);

// Controls and views: a view is a control, and every call here takes either name.
struct ControlID {
    OSType signature;
    SInt32 id;
};
typedef ControlID HIViewID;

struct ControlKind {
    OSType signature;
    OSType kind;
};

typedef SInt16 ControlPartCode;
typedef ControlPartCode HIViewPartCode;
typedef ControlPartCode ControlFocusPart;

enum : ControlPartCode {
    kControlNoPart = 0,
    kControlFocusNoPart = 0,
    kControlEntireControl = 0,
    kControlFocusNextPart = -1,
    kControlFocusPrevPart = -2,
    // Meta parts, asked for in kEventControlGetPartRegion: the whole view and its content.
    kControlStructureMetaPart = -1,
    kControlContentMetaPart = -2,
    kControlEditTextPart = 5,
    kControlIndicatorPart = 129,
    kControlDisabledPart = 254,
    kControlInactivePart = 255,
};

enum : OSType {
    kControlKindSignatureApple = 'appl',
    kControlKindHIView = 'hivw',
    kControlKindTag = 'kind',
};

// Bits of kEventParamAttributes in kEventControlBoundsChanged.
enum : UInt32 {
    kControlBoundsChangeSizeChanged = 1 << 2,
    kControlBoundsChangePositionChanged = 1 << 3,
};

enum : UInt32 {
    kHIViewZOrderAbove = 1,
    kHIViewZOrderBelow = 2,
};

// The tree. The superview takes over the caller's reference to an added subview, puts it in
// front of the others, and releases it when it is itself destroyed; removing a view hands
// that reference back to the caller.
OSStatus HIViewAddSubview(HIViewRef parent, HIViewRef child);
OSStatus HIViewRemoveFromSuperview(HIViewRef view);
HIViewRef HIViewGetSuperview(HIViewRef view);
HIViewRef HIViewGetRoot(WindowRef window);
OSErr GetRootControl(WindowRef window, ControlRef* outControl);
// Subviews run from the frontmost (first) to the backmost (last).
HIViewRef HIViewGetFirstSubview(HIViewRef view);
HIViewRef HIViewGetLastSubview(HIViewRef view);
HIViewRef HIViewGetNextView(HIViewRef view);
HIViewRef HIViewGetPreviousView(HIViewRef view);
CFIndex HIViewCountSubviews(HIViewRef view);
// Null as the other view means the front (above) or the back (below) of the siblings.
OSStatus HIViewSetZOrder(HIViewRef view, UInt32 op, HIViewRef other);
WindowRef GetControlOwner(ControlRef control);
WindowRef HIViewGetWindow(HIViewRef view);
// Null for anything that is not a view.
EventTargetRef GetControlEventTarget(ControlRef control);
// Releases the view (it was the caller's, or its superview's once removed from it).
void DisposeControl(ControlRef control);
Boolean IsValidControlHandle(ControlRef control);
// What the view said it supports when it was initialized (kEventControlInitialize).
typedef OptionBits HIViewFeatures;
OSStatus HIViewGetFeatures(HIViewRef view, HIViewFeatures* outFeatures);

// Geometry. A frame is in the superview's coordinates; the bounds are the view's own, their
// origin usually (0, 0). A null view in a conversion stands for the root of the other view.
OSStatus HIViewGetFrame(HIViewRef view, HIRect* outRect);
OSStatus HIViewSetFrame(HIViewRef view, const HIRect* rect);
OSStatus HIViewGetBounds(HIViewRef view, HIRect* outRect);
OSStatus HIViewSetBoundsOrigin(HIViewRef view, CGFloat x, CGFloat y);
OSStatus HIViewPlaceInSuperviewAt(HIViewRef view, CGFloat x, CGFloat y);
OSStatus HIViewMoveBy(HIViewRef view, CGFloat dx, CGFloat dy);
OSStatus HIViewConvertPoint(HIPoint* ioPoint, HIViewRef sourceView, HIViewRef destView);
OSStatus HIViewConvertRect(HIRect* ioRect, HIViewRef sourceView, HIViewRef destView);
OSStatus HIViewConvertRegion(RgnHandle ioRegion, HIViewRef sourceView, HIViewRef destView);
Rect* GetControlBounds(ControlRef control, Rect* outBounds);
// The rectangle the view would like (kEventControlGetOptimalBounds), its current bounds and a
// baseline of 0 when it has no preference.
OSErr GetBestControlRect(ControlRef control, Rect* outRect, SInt16* outBaseLineOffset);
void SetControlBounds(ControlRef control, const Rect* bounds);

// States. A view is visible, enabled or active when it and every superview are; the latent
// states are the view's own. Changes of the effective state notify each view concerned.
OSStatus HIViewSetVisible(HIViewRef view, Boolean visible);
Boolean HIViewIsVisible(HIViewRef view);
Boolean HIViewIsLatentlyVisible(HIViewRef view);
OSStatus SetControlVisibility(ControlRef control, Boolean visible, Boolean draw);
Boolean IsControlVisible(ControlRef control);
void ShowControl(ControlRef control);
void HideControl(ControlRef control);
OSStatus EnableControl(ControlRef control);
OSStatus DisableControl(ControlRef control);
Boolean IsControlEnabled(ControlRef control);
OSStatus ActivateControl(ControlRef control);
OSStatus DeactivateControl(ControlRef control);
Boolean IsControlActive(ControlRef control);
void HiliteControl(ControlRef control, ControlPartCode part);
ControlPartCode GetControlHilite(ControlRef control);

// Identity.
OSStatus SetControlID(ControlRef control, const ControlID* id);
OSStatus GetControlID(ControlRef control, ControlID* outID);
// Searches the start view and everything below it, depth first in subview order.
OSStatus HIViewFindByID(HIViewRef startView, HIViewID id, HIViewRef* outView);
OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl);
// A view alive with the ID that no window and no superview holds (which one, when several
// are, is not said): how the host application reaches the content view that a tool has loaded
// and keeps for the host to place. errUnknownControl when there is none.
OSStatus HIViewFindUnembeddedByID(HIViewID id, HIViewRef* outView);
OSStatus GetControlKind(ControlRef control, ControlKind* outKind);

// Data by part and tag, asked of the view first (kEventControlSetData / GetData) and kept in
// a standard store when the view does not answer.
OSStatus SetControlData(ControlRef control, ControlPartCode part, OSType tag, Size size,
                        const void* data);
OSStatus GetControlData(ControlRef control, ControlPartCode part, OSType tag, Size bufferSize,
                        void* buffer, Size* outActualSize);
OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, OSType tag, Size* outMaxSize);

// Properties by creator and tag.
OSStatus SetControlProperty(ControlRef control, OSType creator, OSType tag, ByteCount size,
                            const void* data);
OSStatus GetControlProperty(ControlRef control, OSType creator, OSType tag, ByteCount bufferSize,
                            ByteCount* outActualSize, void* buffer);
OSStatus GetControlPropertySize(ControlRef control, OSType creator, OSType tag, ByteCount* outSize);
OSStatus RemoveControlProperty(ControlRef control, OSType creator, OSType tag);

// Values, kept between the minimum and the maximum. The view size is how much of the range a
// scrolling view shows at once; it sizes a scroll bar's thumb.
SInt32 GetControl32BitValue(ControlRef control);
SInt32 GetControlViewSize(ControlRef control);
void SetControlViewSize(ControlRef control, SInt32 viewSize);
void SetControl32BitValue(ControlRef control, SInt32 value);
SInt32 GetControl32BitMinimum(ControlRef control);
void SetControl32BitMinimum(ControlRef control, SInt32 minimum);
SInt32 GetControl32BitMaximum(ControlRef control);
void SetControl32BitMaximum(ControlRef control, SInt32 maximum);

// The action procedure, called over and over while a person holds the mouse down in a part of
// the control that repeats (a scroll bar's arrows and pages, little arrows), and while a scroll
// bar's thumb is dragged live.
typedef void (*ControlActionProcPtr)(ControlRef control, ControlPartCode part);
typedef ControlActionProcPtr ControlActionUPP;
ControlActionUPP NewControlActionUPP(ControlActionProcPtr proc);
void DisposeControlActionUPP(ControlActionUPP upp);
void SetControlAction(ControlRef control, ControlActionUPP action);
ControlActionUPP GetControlAction(ControlRef control);

// Following the mouse from a control's own tracking (kEventControlTrack): waits for the next
// drag or the release of the held button, or for the time to run out, and answers where the
// mouse is in the view's coordinates, the modifiers and what happened. This platform follows no
// other events: the client event count must be 0, and outEvent (may be null) is set to null. A
// loop told to quit meanwhile answers kMouseTrackingUserCancelled.
typedef UInt16 MouseTrackingResult;
enum : MouseTrackingResult {
    kMouseTrackingMouseDown = 1,
    kMouseTrackingMouseUp = 2,
    kMouseTrackingMouseExited = 3,
    kMouseTrackingMouseEntered = 4,
    kMouseTrackingMouseDragged = 5,
    kMouseTrackingKeyModifiersChanged = 6,
    kMouseTrackingUserCancelled = 7,
    kMouseTrackingTimedOut = 8,
    kMouseTrackingMouseMoved = 9,
};
OSStatus HIViewTrackMouseLocation(HIViewRef view, OptionBits options, EventTimeout timeout,
                                  ItemCount clientEventCount, const EventTypeSpec* clientEvents,
                                  HIPoint* outWhere, UInt32* outModifiers, EventRef* outEvent,
                                  MouseTrackingResult* outResult);

// Titles.
OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title);
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle);
// Length-prefixed titles in the system's encoding.
void SetControlTitle(ControlRef control, ConstStr255Param title);
void GetControlTitle(ControlRef control, Str255 title);

// Keyboard focus, one view per window. A view takes the focus by answering
// kEventControlSetFocusPart with a part other than kControlFocusNoPart.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part);
OSStatus ClearKeyboardFocus(WindowRef window);
OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl);
// Moves the focus to the next view that takes it, in the order the views were added; with
// shiftKey in the modifiers to the previous one.
OSStatus HIViewAdvanceFocus(HIViewRef rootForFocus, UInt32 modifiers);

// Hit testing. Points are in the view's own coordinates; the window mouse location of an
// event is in the root's.
OSStatus HIViewGetSubviewHit(HIViewRef view, const HIPoint* point, Boolean deep,
                             HIViewRef* outView);
OSStatus HIViewGetViewForMouseEvent(HIViewRef startView, EventRef event, HIViewRef* outView);
// The part under the point, as the view answers kEventControlHitTest.
OSStatus HIViewGetPartHit(HIViewRef view, const HIPoint* point, HIViewPartCode* outPart);
// The deepest view under a point of the window's root coordinates, and its part.
ControlRef FindControlUnderMouse(Point where, WindowRef window, ControlPartCode* outPart);

// Tracking areas. The mouse entering and leaving one, as it moves over the window, sends the
// view kEventControlTrackingAreaEntered and kEventControlTrackingAreaExited with the area
// (kEventParamHIViewTrackingArea), the modifiers and the mouse location in the view's
// coordinates. An area covers the visible part of its view: this platform makes no shapes, so
// the shape is always null. Areas go with their view; a reference to one that is gone is refused
// with paramErr.
typedef const struct OpaqueHIShape* HIShapeRef;
typedef struct OpaqueHIViewTrackingAreaRef* HIViewTrackingAreaRef;
typedef UInt64 HIViewTrackingAreaID;
OSStatus HIViewNewTrackingArea(HIViewRef view, HIShapeRef shape, HIViewTrackingAreaID id,
                               HIViewTrackingAreaRef* outArea);
OSStatus HIViewGetTrackingAreaID(HIViewTrackingAreaRef area, HIViewTrackingAreaID* outID);
OSStatus HIViewDisposeTrackingArea(HIViewTrackingAreaRef area);

// Invalidation: what needs drawing, as rectangles in the view's coordinates.
OSStatus HIViewSetNeedsDisplay(HIViewRef view, Boolean needsDisplay);
OSStatus HIViewSetNeedsDisplayInRect(HIViewRef view, const HIRect* rect, Boolean needsDisplay);
Boolean HIViewGetNeedsDisplay(HIViewRef view);

// Layout: sides bound to the superview's, a size scaled from it, a position in it. A view
// bound to a side keeps the distance to it that it had when the layout was set.
typedef UInt16 HIBindingKind;
enum : HIBindingKind {
    kHILayoutBindNone = 0,
    kHILayoutBindMin = 1,
    kHILayoutBindMax = 2,
    kHILayoutBindTop = kHILayoutBindMin,
    kHILayoutBindLeft = kHILayoutBindMin,
    kHILayoutBindBottom = kHILayoutBindMax,
    kHILayoutBindRight = kHILayoutBindMax,
};

typedef UInt16 HIScaleKind;
enum : HIScaleKind {
    kHILayoutScaleAbsolute = 0,
};

typedef UInt16 HIPositionKind;
enum : HIPositionKind {
    kHILayoutPositionNone = 0,
    kHILayoutPositionCenter = 1,
    kHILayoutPositionMin = 2,
    kHILayoutPositionMax = 3,
};

enum : UInt32 {
    kHILayoutInfoVersionZero = 0,
};

struct HISideBinding {
    HIViewRef toView;  // null or the superview
    HIBindingKind kind;
    CGFloat offset;
};

struct HIBinding {
    HISideBinding top;
    HISideBinding left;
    HISideBinding bottom;
    HISideBinding right;
};

struct HIAxisScale {
    HIViewRef toView;
    HIScaleKind kind;
    CGFloat ratio;  // 0: no scaling
};

struct HIScaling {
    HIAxisScale x;
    HIAxisScale y;
};

struct HIAxisPosition {
    HIViewRef toView;
    HIPositionKind kind;
    CGFloat offset;
};

struct HIPositioning {
    HIAxisPosition x;
    HIAxisPosition y;
};

struct HILayoutInfo {
    UInt32 version;
    HIBinding binding;
    HIScaling scale;
    HIPositioning position;
};

OSStatus HIViewGetLayoutInfo(HIViewRef view, HILayoutInfo* ioLayout);
OSStatus HIViewSetLayoutInfo(HIViewRef view, const HILayoutInfo* layout);
OSStatus HIViewApplyLayout(HIViewRef view);
