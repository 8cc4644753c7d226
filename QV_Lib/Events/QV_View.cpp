#include "QV_Lib/Events/QV_View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>

#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"

namespace {

constexpr EventTypeSpec kViewEvents[] = {
    {kEventClassCommand, kEventCommandProcess},
    {kEventClassCommand, kEventCommandUpdateStatus},
    {kEventClassControl, kEventControlInitialize},
    {kEventClassControl, kEventControlDraw},
    {kEventClassControl, kEventControlHitTest},
    {kEventClassControl, kEventControlGetPartRegion},
    {kEventClassControl, kEventControlGetData},
    {kEventClassControl, kEventControlSetData},
    {kEventClassControl, kEventControlGetOptimalBounds},
    {kEventClassControl, kEventControlBoundsChanged},
    {kEventClassControl, kEventControlTrack},
    {kEventClassControl, kEventControlGetSizeConstraints},
    {kEventClassControl, kEventControlHit},
    {kEventClassControl, kEventControlClick},
    {kEventClassControl, kEventControlHiliteChanged},
    {kEventClassControl, kEventControlActivate},
    {kEventClassControl, kEventControlDeactivate},
    {kEventClassControl, kEventControlValueFieldChanged},
    {kEventClassControl, kEventControlTitleChanged},
    {kEventClassControl, kEventControlEnabledStateChanged},
    {kEventClassControl, kEventControlOwningWindowChanged},
    {kEventClassControl, kEventControlVisibilityChanged},
};

constexpr EventTypeSpec kDragEvents[] = {
    {kEventClassControl, kEventControlDragEnter},
    {kEventClassControl, kEventControlDragLeave},
    {kEventClassControl, kEventControlDragWithin},
    {kEventClassControl, kEventControlDragReceive},
};

constexpr EventTypeSpec kFocusEvents[] = {
    {kEventClassControl, kEventControlSetFocusPart},
    {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
};

constexpr EventTypeSpec kMouseTrackingEvents[] = {
    {kEventClassMouse, kEventMouseEntered},
    {kEventClassMouse, kEventMouseExited},
};

// Data access and part regions.
constexpr UInt32 kDefaultBehaviors = 0x40 | 0x20000;

// The platform's answer to a drag that is not accepted.
constexpr OSStatus kDragNotAccepted = -1857;

// A view is a control, and a control is an HIObject at the same address.
HIObjectRef objectOf(ControlRef control) { return reinterpret_cast<HIObjectRef>(control); }

// A float measure as a QuickDraw coordinate, kept within its range; not a number is 0.
SInt16 toShort(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<SInt16>(std::clamp(value, -32768.0f, 32767.0f));
}

OSStatus handleInitialize(QV_View& view, QV_CarbonEvent& event) {
    event.SetParameter(kEventParamControlFeatures, view.GetBehaviors());
    return noErr;
}

OSStatus handleDraw(QV_View& view, QV_CarbonEvent& event) {
    RgnHandle region = nullptr;
    CGContextRef context = nullptr;
    event.GetParameter(kEventParamRgnHandle, &region);
    event.GetParameter(kEventParamCGContextRef, typeCGContextRef, sizeof(CGContextRef), &context);
    view.Draw(region, context);
    return noErr;
}

OSStatus handleHitTest(QV_View& view, QV_CarbonEvent& event) {
    CGPoint point{};
    event.GetParameter(kEventParamMouseLocation, &point);
    const SInt16 part = view.HitTest(point);
    event.SetParameter(kEventParamControlPart, part);
    return noErr;
}

OSStatus handlePartRegion(QV_View& view, QV_CarbonEvent& event) {
    SInt16 part = 0;
    RgnHandle region = nullptr;
    event.GetParameter(kEventParamControlPart, &part);
    event.GetParameter(kEventParamControlRegion, &region);
    return view.GetRegion(part, region);
}

struct DataRequest {
    SInt16 part = 0;
    OSType tag = 0;
    void* buffer = nullptr;
    SInt32 size = 0;
};

DataRequest readDataRequest(const QV_CarbonEvent& event) {
    DataRequest request;
    event.GetParameter(kEventParamControlPart, &request.part);
    event.GetParameter(kEventParamControlDataTag, typeEnumeration, sizeof request.tag,
                       &request.tag);
    event.GetParameter(kEventParamControlDataBuffer, typePtr, sizeof request.buffer,
                       &request.buffer);
    event.GetParameter(kEventParamControlDataBufferSize, &request.size);
    return request;
}

OSStatus handleSetData(QV_View& view, QV_CarbonEvent& event) {
    const DataRequest request = readDataRequest(event);
    return view.SetData(request.tag, request.part, request.size, request.buffer);
}

OSStatus handleGetData(QV_View& view, QV_CarbonEvent& event) {
    const DataRequest request = readDataRequest(event);
    long outSize = 0;
    OSStatus status =
        view.GetData(request.tag, request.part, request.size, &outSize, request.buffer);
    if (status == noErr) {
        event.SetParameter(kEventParamControlDataBufferSize, static_cast<SInt32>(outSize));
    }
    return status;
}

OSStatus handleSizeConstraints(QV_View& view, QV_CarbonEvent& event) {
    CGSize minimum{};
    CGSize maximum{};
    OSStatus status = view.GetSizeConstraints(&minimum, &maximum);
    if (status == noErr) {
        event.SetParameter(kEventParamMinimumSize, minimum);
        event.SetParameter(kEventParamMaximumSize, maximum);
    }
    return status;
}

// The optimal bounds keep the control's top-left corner.
OSStatus handleOptimalBounds(QV_View& view, QV_CarbonEvent& event) {
    CGSize size{};
    float baseline = 0;
    OSStatus status = view.GetOptimalSizeSelf(&size, &baseline);
    if (status != noErr) return status;
    Rect bounds{};
    GetControlBounds(view.GetControl(), &bounds);
    bounds.right = static_cast<SInt16>(bounds.left + toShort(size.width));
    bounds.bottom = static_cast<SInt16>(bounds.top + toShort(size.height));
    const SInt16 offset = toShort(baseline);
    event.SetParameter(kEventParamControlOptimalBounds, bounds);
    event.SetParameter(kEventParamControlOptimalBaselineOffset, typeSInt16, sizeof offset, &offset);
    return status;
}

OSStatus handleBoundsChanged(QV_View& view, QV_CarbonEvent& event) {
    UInt32 attributes = 0;
    CGRect previous{};
    CGRect current{};
    event.GetParameter(kEventParamAttributes, &attributes);
    event.GetParameter(kEventParamOriginalBounds, &previous);
    event.GetParameter(kEventParamCurrentBounds, &current);
    view.BoundsChanged(attributes, previous, current);
    return noErr;
}

OSStatus handleTrack(QV_View& view, QV_CarbonEvent& event) {
    short part = 0;
    OSStatus status = view.Track(event, &part);
    if (status == noErr) event.SetParameter(kEventParamControlPart, SInt16{part});
    return status;
}

OSStatus handleHit(QV_View& view, QV_CarbonEvent& event) {
    ControlRef control = nullptr;
    SInt16 part = 0;
    UInt32 modifiers = 0;
    event.GetParameter(kEventParamDirectObject, &control);
    event.GetParameter(kEventParamControlPart, &part);
    event.GetParameter(kEventParamKeyModifiers, &modifiers);
    return view.ControlHit(part, modifiers, control);
}

OSStatus handleClick(QV_View& view, QV_CarbonEvent& event) {
    ControlRef control = nullptr;
    CGPoint point{};
    UInt32 clickCount = 0;
    UInt32 modifiers = 0;
    event.GetParameter(kEventParamDirectObject, &control);
    event.GetParameter(kEventParamMouseLocation, &point);
    event.GetParameter(kEventParamClickCount, &clickCount);
    event.GetParameter(kEventParamKeyModifiers, &modifiers);
    return view.ControlClick(point, modifiers, clickCount, control);
}

OSStatus handleOwningWindowChanged(QV_View& view, QV_CarbonEvent& event) {
    WindowRef previous = nullptr;
    WindowRef current = nullptr;
    event.GetParameter(kEventParamControlOriginalOwningWindow, &previous);
    event.GetParameter(kEventParamControlCurrentOwningWindow, &current);
    view.OwningWindowChanged(previous, current);
    return noErr;
}

OSStatus handleSetFocusPart(QV_View& view, QV_CarbonEvent& event) {
    SInt16 part = 0;
    OSStatus status = event.GetParameter(kEventParamControlPart, &part);
    if (status != noErr) return status;
    bool everywhere = false;
    event.GetParameter(kEventParamControlFocusEverywhere, &everywhere);
    short outPart = 0;
    status = view.SetFocusPart(part, everywhere, &outPart);
    if (status == noErr) event.SetParameter(kEventParamControlPart, SInt16{outPart});
    return status;
}

OSStatus handleDrag(QV_View& view, QV_CarbonEvent& event, UInt32 kind) {
    DragRef drag = nullptr;
    event.GetParameter(kEventParamDragRef, &drag);
    switch (kind) {
        case kEventControlDragEnter:
            if (!view.DragEnter(drag)) return eventNotHandledErr;
            return event.SetParameter(kEventParamControlWouldAcceptDrop, true);
        case kEventControlDragWithin:
            view.DragWithin(drag);
            return noErr;
        case kEventControlDragLeave:
            view.DragLeave(drag);
            return noErr;
        default:
            return view.DragReceive(drag);
    }
}

// The change operations, each with the flag that redraws the view after it.
OSStatus handleStateChange(QV_View& view, QV_CarbonEvent& event, UInt32 kind) {
    UInt32 flag = 0;
    switch (kind) {
        case kEventControlHiliteChanged: {
            SInt16 previous = 0;
            SInt16 current = 0;
            event.GetParameter(kEventParamControlPreviousPart, &previous);
            event.GetParameter(kEventParamControlCurrentPart, &current);
            view.HiliteChanged(previous, current);
            flag = QV_View::kAutoInvalidateOnHilite;
            break;
        }
        case kEventControlActivate:
        case kEventControlDeactivate:
            view.ActiveStateChanged();
            flag = QV_View::kAutoInvalidateOnActivate;
            break;
        case kEventControlValueFieldChanged:
            view.ValueChanged();
            flag = QV_View::kAutoInvalidateOnValueChange;
            break;
        case kEventControlTitleChanged:
            view.TitleChanged();
            flag = QV_View::kAutoInvalidateOnTitleChange;
            break;
        default:  // enabled state changed
            view.EnabledStateChanged();
            flag = QV_View::kAutoInvalidateOnEnable;
            break;
    }
    if (view.mAutoInvalidateFlags & flag) view.Invalidate();
    return noErr;
}

OSStatus handleControlEvent(QV_View& view, QV_CarbonEvent& event) {
    const UInt32 kind = GetEventKind(event.mEvent);
    switch (kind) {
        case kEventControlInitialize:
            return handleInitialize(view, event);
        case kEventControlDraw:
            return handleDraw(view, event);
        case kEventControlHitTest:
            return handleHitTest(view, event);
        case kEventControlGetPartRegion:
            return handlePartRegion(view, event);
        case kEventControlSetData:
            return handleSetData(view, event);
        case kEventControlGetData:
            return handleGetData(view, event);
        case kEventControlGetSizeConstraints:
            return handleSizeConstraints(view, event);
        case kEventControlGetOptimalBounds:
            return handleOptimalBounds(view, event);
        case kEventControlBoundsChanged:
            return handleBoundsChanged(view, event);
        case kEventControlTrack:
            return handleTrack(view, event);
        case kEventControlHit:
            return handleHit(view, event);
        case kEventControlClick:
            return handleClick(view, event);
        case kEventControlOwningWindowChanged:
            return handleOwningWindowChanged(view, event);
        case kEventControlSetFocusPart:
            return handleSetFocusPart(view, event);
        case kEventControlHiliteChanged:
        case kEventControlActivate:
        case kEventControlDeactivate:
        case kEventControlValueFieldChanged:
        case kEventControlTitleChanged:
        case kEventControlEnabledStateChanged:
            return handleStateChange(view, event, kind);
        case kEventControlVisibilityChanged:
            view.VisibilityChanged();
            return noErr;
        case kEventControlDragEnter:
        case kEventControlDragWithin:
        case kEventControlDragLeave:
        case kEventControlDragReceive:
            return handleDrag(view, event, kind);
        default:
            return eventNotHandledErr;
    }
}

OSStatus handleCommandEvent(QV_View& view, QV_CarbonEvent& event) {
    HICommand command{};
    OSStatus status = event.GetParameter(kEventParamDirectObject, &command);
    if (status != noErr) return status;
    switch (GetEventKind(event.mEvent)) {
        case kEventCommandProcess:
            return view.ProcessCommand(command);
        case kEventCommandUpdateStatus:
            return view.UpdateCommandStatus(command);
        default:
            return noErr;
    }
}

OSStatus handleMouseEvent(QV_View& view, QV_CarbonEvent& event) {
    const UInt32 kind = GetEventKind(event.mEvent);
    if (kind != kEventMouseEntered && kind != kEventMouseExited) return eventNotHandledErr;
    MouseTrackingRef tracking = nullptr;
    CGPoint point{};
    UInt32 modifiers = 0;
    OSStatus status = event.GetParameter(kEventParamMouseTrackingRef, typeMouseTrackingRef,
                                         sizeof(MouseTrackingRef), &tracking);
    if (status == noErr) status = event.GetParameter(kEventParamMouseLocation, &point);
    if (status == noErr) status = event.GetParameter(kEventParamKeyModifiers, &modifiers);
    if (status != noErr) return status;
    WindowRef window = nullptr;
    CGPoint windowPoint{};
    event.GetParameter(kEventParamWindowRef, &window);
    event.GetParameter(kEventParamWindowMouseLocation, &windowPoint);
    if (kind == kEventMouseEntered) {
        return view.MouseEntered(tracking, point, window, windowPoint, modifiers);
    }
    return view.MouseExited(tracking, point, window, windowPoint, modifiers);
}

}  // namespace

EventHandlerUPP QV_View::sViewEventHandlerUPP = nullptr;

QV_View::QV_View(ControlRef control) : QV_Object(objectOf(control)) {
    if (!sViewEventHandlerUPP) sViewEventHandlerUPP = NewEventHandlerUPP(ViewEventHandler);
    InstallEventHandler(GetControlEventTarget(control), sViewEventHandlerUPP,
                        std::size(kViewEvents), kViewEvents, this, &mHandler);
}

// The control is usually going with the view; removing the handler also keeps a view
// deleted on its own from being reached through a control that stays.
QV_View::~QV_View() {
    if (mHandler) RemoveEventHandler(mHandler);
}

void QV_View::PrintDebugInfoSelf() {
    std::cout << "QV_View\n";
    QV_Object::PrintDebugInfoSelf();
}

UInt32 QV_View::GetBehaviors() { return kDefaultBehaviors; }
void QV_View::ActiveStateChanged() {}
void QV_View::EnabledStateChanged() {}
void QV_View::VisibilityChanged() {}
void QV_View::HiliteChanged(short, short) {}
void QV_View::BoundsChanged(UInt32, const CGRect&, const CGRect&) {}
void QV_View::OwningWindowChanged(WindowRef, WindowRef) {}
void QV_View::TitleChanged() {}
void QV_View::ValueChanged() {}
OSStatus QV_View::ControlHit(short, UInt32, ControlRef) { return eventNotHandledErr; }
OSStatus QV_View::ControlClick(CGPoint, UInt32, UInt32, ControlRef) { return eventNotHandledErr; }
void QV_View::Draw(RgnHandle, CGContextRef) {}
OSStatus QV_View::GetRegion(short, RgnHandle) { return eventNotHandledErr; }
short QV_View::HitTest(const CGPoint&) { return kControlNoPart; }
OSStatus QV_View::Track(QV_CarbonEvent&, short*) { return eventNotHandledErr; }

OSStatus QV_View::GetData(UInt32 tag, short, long size, long* outSize, void* data) {
    if (tag != kControlKindTag) return eventNotHandledErr;
    const ControlKind kind = GetKind();
    if (outSize) *outSize = sizeof kind;
    if (!data) return noErr;
    if (size != sizeof kind) return errDataSizeMismatch;
    std::memcpy(data, &kind, sizeof kind);
    return noErr;
}

OSStatus QV_View::SetData(UInt32, short, long, const void*) { return eventNotHandledErr; }
OSStatus QV_View::SetFocusPart(short, Boolean, short*) { return eventNotHandledErr; }
OSStatus QV_View::TextInput(QV_CarbonEvent&) { return eventNotHandledErr; }

OSStatus QV_View::MouseEntered(MouseTrackingRef, CGPoint, WindowRef, CGPoint, UInt32) {
    return eventNotHandledErr;
}

OSStatus QV_View::MouseExited(MouseTrackingRef, CGPoint, WindowRef, CGPoint, UInt32) {
    return eventNotHandledErr;
}

OSStatus QV_View::GetSizeConstraints(CGSize*, CGSize*) { return eventNotHandledErr; }
OSStatus QV_View::GetOptimalSizeSelf(CGSize*, float*) { return eventNotHandledErr; }
Boolean QV_View::DragEnter(DragRef) { return false; }
Boolean QV_View::DragWithin(DragRef) { return false; }
Boolean QV_View::DragLeave(DragRef) { return false; }
OSStatus QV_View::DragReceive(DragRef) { return kDragNotAccepted; }
OSStatus QV_View::ProcessCommand(const HICommand&) { return eventNotHandledErr; }
OSStatus QV_View::UpdateCommandStatus(const HICommand&) { return eventNotHandledErr; }

OSStatus QV_View::ActivateInterface(Interface interface) {
    switch (interface) {
        case kDragAndDrop:
            return AddEventTypesToHandler(mHandler, std::size(kDragEvents), kDragEvents);
        case kKeyboardFocus:
            return AddEventTypesToHandler(mHandler, std::size(kFocusEvents), kFocusEvents);
        case kMouseTracking:
            return AddEventTypesToHandler(mHandler, std::size(kMouseTrackingEvents),
                                          kMouseTrackingEvents);
        default:
            return noErr;
    }
}

CGPoint QV_View::GlobalToViewPoint(Point point) {
    return GlobalToViewPoint(CGPointMake(point.h, point.v));
}

// Root coordinates start at the top-left corner of the window's structure.
CGPoint QV_View::GlobalToViewPoint(const CGPoint& point) {
    Rect structure{};
    GetWindowBounds(GetWindowRef(), kWindowStructureRgn, &structure);
    HIPoint converted{point.x - static_cast<CGFloat>(structure.left),
                      point.y - static_cast<CGFloat>(structure.top)};
    HIViewConvertPoint(&converted, nullptr, GetControl());
    return converted;
}

CGPoint QV_View::ViewToGlobalPoint(const CGPoint& point) {
    HIPoint converted = point;
    HIViewConvertPoint(&converted, GetControl(), nullptr);
    Rect structure{};
    GetWindowBounds(GetWindowRef(), kWindowStructureRgn, &structure);
    return CGPointMake(converted.x + static_cast<CGFloat>(structure.left),
                       converted.y + static_cast<CGFloat>(structure.top));
}

Boolean QV_View::IsComposited() {
    WindowAttributes attributes = kWindowNoAttributes;
    GetWindowAttributes(GetWindowRef(), &attributes);
    return (attributes & kWindowCompositingAttribute) != 0;
}

UInt32 QV_View::ChangeAutoInvalidateFlags(UInt32 set, UInt32 clear) {
    mAutoInvalidateFlags = (mAutoInvalidateFlags & ~clear) | (set & ~clear);
    return mAutoInvalidateFlags;
}

ControlRef QV_View::GetControl() const { return reinterpret_cast<ControlRef>(mObject); }

void QV_View::SetFrame(const CGRect& frame) { HIViewSetFrame(GetControl(), &frame); }

CGRect QV_View::Frame() const {
    CGRect frame{};
    HIViewGetFrame(GetControl(), &frame);
    return frame;
}

CGRect QV_View::Bounds() const {
    CGRect bounds{};
    HIViewGetBounds(GetControl(), &bounds);
    return bounds;
}

void QV_View::Show() { HIViewSetVisible(GetControl(), true); }
void QV_View::Hide() { HIViewSetVisible(GetControl(), false); }

OSStatus QV_View::AddSubView(QV_View* subview) {
    if (!subview) return paramErr;
    return HIViewAddSubview(GetControl(), subview->GetControl());
}

OSStatus QV_View::RemoveFromSuperView() { return HIViewRemoveFromSuperview(GetControl()); }

short QV_View::GetHilite() const { return GetControlHilite(GetControl()); }
void QV_View::Hilite(short part) { HiliteControl(GetControl(), part); }
SInt32 QV_View::GetValue() const { return GetControl32BitValue(GetControl()); }
void QV_View::SetValue(SInt32 value) { SetControl32BitValue(GetControl(), value); }
SInt32 QV_View::GetMinimum() const { return GetControl32BitMinimum(GetControl()); }
void QV_View::SetMinimum(SInt32 minimum) { SetControl32BitMinimum(GetControl(), minimum); }
SInt32 QV_View::GetMaximum() const { return GetControl32BitMaximum(GetControl()); }
void QV_View::SetMaximum(SInt32 maximum) { SetControl32BitMaximum(GetControl(), maximum); }
WindowRef QV_View::GetOwner() const { return GetControlOwner(GetControl()); }
WindowRef QV_View::GetWindowRef() const { return GetControlOwner(GetControl()); }
void QV_View::Invalidate() { HIViewSetNeedsDisplay(GetControl(), true); }
Boolean QV_View::IsVisible() const { return HIViewIsVisible(GetControl()); }
Boolean QV_View::IsEnabled() const { return IsControlEnabled(GetControl()); }
Boolean QV_View::IsActive() const { return IsControlActive(GetControl()); }

OSStatus QV_View::GetOptimalSize(CGSize* size, float* baseline) {
    Rect best{};
    SInt16 offset = 0;
    OSStatus status = GetBestControlRect(GetControl(), &best, &offset);
    if (status != noErr) return status;
    if (size) {
        *size = CGSizeMake(static_cast<CGFloat>(best.right - best.left),
                           static_cast<CGFloat>(best.bottom - best.top));
    }
    if (baseline) *baseline = offset;
    return noErr;
}

OSStatus QV_View::ViewEventHandler(EventHandlerCallRef callRef, EventRef event, void* userData) {
    if (!userData) return eventNotHandledErr;
    QV_CarbonEvent wrapped(event);
    return static_cast<QV_View*>(userData)->HandleEvent(callRef, wrapped);
}

OSStatus QV_View::HandleEvent(EventHandlerCallRef, QV_CarbonEvent& event) {
    switch (GetEventClass(event.mEvent)) {
        case kEventClassControl:
            return handleControlEvent(*this, event);
        case kEventClassCommand:
            return handleCommandEvent(*this, event);
        case kEventClassMouse:
            return handleMouseEvent(*this, event);
        case kEventClassTextInput:
            return TextInput(event);
        default:
            return eventNotHandledErr;
    }
}
