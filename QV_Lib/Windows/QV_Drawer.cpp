#include "QV_Lib/Windows/QV_Drawer.h"

#include <algorithm>
#include <iterator>

#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

constexpr const char* kSourceFile = "QV_Lib/Windows/QV_Drawer";

constexpr EventTypeSpec kParentEvents[] = {
    {kEventClassWindow, kEventWindowToolbarSwitchMode},
    {kEventClassWindow, kEventWindowCollapsing},
};
constexpr EventTypeSpec kCursorChange{kEventClassWindow, kEventWindowCursorChange};

// The platform's edit text fields.
constexpr OSType kEditTextKind = 'etxt';
constexpr OSType kEditUnicodeTextKind = 'eutx';

void check(OSStatus status, int line) { ThrowError(status, nullptr, kSourceFile, line); }

int sideOf(OptionBits edge) {
    if (edge & kWindowEdgeRight) return QV_Drawer::kSideRight;
    if (edge & kWindowEdgeBottom) return QV_Drawer::kSideBottom;
    if (edge & kWindowEdgeTop) return QV_Drawer::kSideTop;
    return QV_Drawer::kSideLeft;
}

void keepAsUserState(WindowRef window) {
    Rect content{};
    if (GetWindowBounds(window, kWindowContentRgn, &content) == noErr) {
        SetWindowUserState(window, &content);
    }
}

}  // namespace

EventHandlerUPP QV_Drawer::sParentEventHandlerUPP = nullptr;

QV_Drawer::~QV_Drawer() { Close(); }

OSStatus QV_Drawer::EventHandler(EventHandlerCallRef callRef, EventRef event) {
    if (GetEventClass(event) == kEventClassWindow &&
        GetEventKind(event) == kEventWindowCursorChange) {
        return SetCursorForViewUnderMouse(event);
    }
    return QV_Window::EventHandler(callRef, event);
}

void QV_Drawer::Open(const char*, const Rect*, WindowClass, WindowAttributes, Boolean) {}

void QV_Drawer::OpenFromNib(CFBundleRef, const char*, const char*, Boolean) {}

void QV_Drawer::Open(WindowRef parent, const Rect* bounds, WindowAttributes attributes,
                     Boolean openNow, OptionBits preferredEdge, float leadingOffset,
                     float trailingOffset, Boolean restoreParent) {
    if (mWindow || !parent) check(kOpenError, __LINE__);
    try {
        QV_Window::Open("", bounds, kDrawerWindowClass, attributes | kWindowCompositingAttribute,
                        false);
        Configure(parent, preferredEdge, leadingOffset, trailingOffset);
        check(SetThemeWindowBackground(mWindow, kThemeBrushDrawerBackground, false), __LINE__);
        Attach(parent, openNow, restoreParent);
    } catch (...) {
        check(kOpenError, __LINE__);
    }
}

void QV_Drawer::OpenFromNib(WindowRef parent, CFBundleRef bundle, const char* nibName,
                            const char* windowName, Boolean openNow, OptionBits preferredEdge,
                            float leadingOffset, float trailingOffset, Boolean restoreParent) {
    if (mWindow) check(kOpenError, __LINE__);
    try {
        QV_Window::OpenFromNib(bundle, nibName, windowName, false);
        Configure(parent, preferredEdge, leadingOffset, trailingOffset);
        Attach(parent, openNow, restoreParent);
    } catch (...) {
        check(kOpenError, __LINE__);
    }
}

void QV_Drawer::Configure(WindowRef parent, OptionBits preferredEdge, float leading,
                          float trailing) {
    check(SetDrawerPreferredEdge(mWindow, preferredEdge), __LINE__);
    check(SetDrawerOffsets(mWindow, leading, trailing), __LINE__);
    check(SetDrawerParent(mWindow, parent), __LINE__);
}

void QV_Drawer::Attach(WindowRef parent, Boolean openNow, Boolean restoreParent) {
    mRestoreParent = restoreParent;
    if (mRestoreParent) check(AddEventTypes(1, &kCursorChange), __LINE__);
    if (!sParentEventHandlerUPP) sParentEventHandlerUPP = NewEventHandlerUPP(sParentEventHandler);
    check(InstallEventHandler(GetWindowEventTarget(parent), sParentEventHandlerUPP,
                              std::size(kParentEvents), kParentEvents, this, &mParentHandler),
          __LINE__);
    Rect content{};
    check(GetWindowBounds(mWindow, kWindowContentRgn, &content), __LINE__);
    mInitWidth = static_cast<SInt16>(content.right - content.left);
    if (openNow) Toggle();
}

void QV_Drawer::Close() {
    CloseDrawer(false);
    QV_Window::Close();
    if (mParentHandler) {
        RemoveEventHandler(mParentHandler);
        mParentHandler = nullptr;
    }
}

OSStatus QV_Drawer::OpenDrawer(Boolean async) {
    return mWindow ? ::OpenDrawer(mWindow, kWindowEdgeDefault, async) : noErr;
}

void QV_Drawer::CloseDrawer(Boolean async) {
    if (mWindow) {
        ::CloseDrawer(mWindow, async);
        WindowRef parent = GetParent();
        if (mRestoreParent && !EmptyRect(&mParentBounds) && parent) {
            SlideParentTo(parent, mParentBounds);
        }
    }
    mParentBounds = Rect{};
}

OSStatus QV_Drawer::ParentEventHandler(EventHandlerCallRef, EventRef event) {
    if (GetEventClass(event) == kEventClassWindow) {
        switch (GetEventKind(event)) {
            case kEventWindowCollapsing:
                if (IsOpen()) Toggle();
                break;
            case kEventWindowToolbarSwitchMode:
                CloseDrawer(false);
                break;
            default:
                break;
        }
    }
    return eventNotHandledErr;
}

OSStatus QV_Drawer::sParentEventHandler(EventHandlerCallRef callRef, EventRef event,
                                        void* userData) {
    if (!userData) return eventNotHandledErr;
    return Guarded(
        [&] { return static_cast<QV_Drawer*>(userData)->ParentEventHandler(callRef, event); });
}

void QV_Drawer::Toggle() {
    switch (GetDrawerState()) {
        case kWindowDrawerOpen:
            CloseDrawer(false);
            break;
        case kWindowDrawerClosed:
            MoveResizeParentWhenOpen();
            OpenDrawer(false);
            break;
        default:
            break;
    }
}

Boolean QV_Drawer::IsOpen() { return GetDrawerState() == kWindowDrawerOpen; }

WindowDrawerState QV_Drawer::GetDrawerState() { return mWindow ? ::GetDrawerState(mWindow) : 0; }

void QV_Drawer::SetParent(WindowRef parent) {
    if (mWindow) SetDrawerParent(mWindow, parent);
}

WindowRef QV_Drawer::GetParent() { return mWindow ? GetDrawerParent(mWindow) : nullptr; }

void QV_Drawer::SetPreferredEdge(OptionBits edge) {
    if (mWindow) SetDrawerPreferredEdge(mWindow, edge);
}

OptionBits QV_Drawer::GetPreferredEdge() { return mWindow ? GetDrawerPreferredEdge(mWindow) : 0; }

OptionBits QV_Drawer::GetCurrentEdge() { return mWindow ? GetDrawerCurrentEdge(mWindow) : 0; }

void QV_Drawer::SetOffsets(float leading, float trailing) {
    if (mWindow) SetDrawerOffsets(mWindow, leading, trailing);
}

void QV_Drawer::GetOffsets(float* leading, float* trailing) {
    if (leading) *leading = 0;
    if (trailing) *trailing = 0;
    if (mWindow) GetDrawerOffsets(mWindow, leading, trailing);
}

void QV_Drawer::ToInitWidth() {
    if (!mWindow) return;
    Rect content{};
    if (GetWindowBounds(mWindow, kWindowContentRgn, &content) != noErr) return;
    content.right = static_cast<SInt16>(content.left + mInitWidth);
    SetWindowBounds(mWindow, kWindowContentRgn, &content);
    SetWindowUserState(mWindow, &content);
}

void QV_Drawer::MoveResizeParentWhenOpen() {
    WindowRef parent = GetParent();
    if (!mWindow || !parent) return;
    const int side = sideOf(GetPreferredEdge());
    Rect area{}, drawer{}, frame{};
    HISize minimum{}, maximum{};
    GetAvailableWindowPositioningBounds(GetGDevice(), &area);
    GetWindowBounds(mWindow, kWindowStructureRgn, &drawer);
    GetWindowBounds(parent, kWindowStructureRgn, &frame);
    GetWindowResizeLimits(parent, &minimum, &maximum);
    mParentBounds = frame;
    int needed = 0, room = 0;
    switch (side) {
        case kSideRight:
            needed = drawer.right - drawer.left;
            room = area.right - frame.right;
            break;
        case kSideBottom:
            needed = drawer.bottom - drawer.top;
            room = area.bottom - frame.bottom;
            break;
        case kSideTop:
            needed = drawer.bottom - drawer.top;
            room = frame.top - area.top;
            break;
        default:
            needed = drawer.right - drawer.left;
            room = frame.left - area.left;
            break;
    }
    if (needed <= room) return;
    Rect wanted = frame;
    WantSizeWithSide(needed - room, &area, &wanted, side, &minimum);
    SlideParentTo(parent, wanted);
}

void QV_Drawer::WantSizeWithSide(int need, const Rect* area, Rect* rect, int side,
                                 const CGSize* minSize) {
    if (!area || !rect || !minSize) return;
    const auto minWidth = static_cast<int>(minSize->width);
    const auto minHeight = static_cast<int>(minSize->height);
    int top = rect->top, left = rect->left, bottom = rect->bottom, right = rect->right;
    switch (side) {
        case kSideRight: {
            const int shift = std::min(need, left - area->left);
            left -= shift;
            right -= shift;
            if (need - shift > 0) right = std::max(right - (need - shift), left + minWidth);
            break;
        }
        case kSideBottom: {
            const int shift = std::min(need, top - area->top);
            top -= shift;
            bottom -= shift;
            if (need - shift > 0) bottom = std::max(bottom - (need - shift), top + minHeight);
            break;
        }
        case kSideTop: {
            const int shift = std::min(need, area->bottom - bottom);
            top += shift;
            bottom += shift;
            if (need - shift > 0) top = std::min(top + (need - shift), bottom - minHeight);
            break;
        }
        default: {
            const int shift = std::min(need, area->right - right);
            left += shift;
            right += shift;
            if (need - shift > 0) left = std::min(left + (need - shift), right - minWidth);
            break;
        }
    }
    *rect = Rect{static_cast<SInt16>(top), static_cast<SInt16>(left), static_cast<SInt16>(bottom),
                 static_cast<SInt16>(right)};
}

void QV_Drawer::SlideParentTo(WindowRef parent, const Rect& bounds) {
    {
        QV_FocusWindow focus(parent);
        const HIRect target = CGRectMake(bounds.left, bounds.top, bounds.right - bounds.left,
                                         bounds.bottom - bounds.top);
        TransitionWindow(parent, kWindowSlideTransitionEffect, kWindowResizeTransitionAction,
                         &target);
    }
    keepAsUserState(parent);
    if (mWindow) keepAsUserState(mWindow);
}

OSStatus QV_Drawer::SetCursorForViewUnderMouse(EventRef event) {
    Point where{};
    GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr,
                      &where);
    {
        QV_FocusWindow focus(mWindow);
        GlobalToLocal(&where);
    }
    // A drawer has no title bar, so its port's coordinates are its root view's.
    ControlRef control = FindControlUnderMouse(where, mWindow, nullptr);
    ControlKind kind{};
    ThemeCursor cursor = kThemeArrowCursor;
    if (control && GetControlKind(control, &kind) == noErr) {
        switch (kind.kind) {
            case kEditTextKind:
            case kEditUnicodeTextKind:
            case kTextFieldViewKind:
            case kTextAreaViewKind:
                cursor = kThemeIBeamCursor;
                break;
            case kGraphicViewKind: {
                Boolean setsItsOwn = false;
                if (GetControlData(control, kControlEntireControl, kSetsCursorTag,
                                   sizeof setsItsOwn, &setsItsOwn, nullptr) == noErr &&
                    setsItsOwn) {
                    return noErr;
                }
                break;
            }
            default:
                break;
        }
    }
    SetThemeCursor(cursor);
    return noErr;
}
