/*
 * Keeps a scroll bar control and a scrollable object in step. Clicks and drags on the bar, and
 * wheel turns over the scrolled view, become a wanted position that MoveTo limits and passes to
 * the object. Update then reads range and position back, so the object's own state decides what
 * the bar shows. Whoever changes the object by other means must call Update.
 */
#include "Memo/MemoPad/QV_MemoScrollBar.h"

#include <algorithm>

namespace {

// Where the action procedure finds the bar's owner.
constexpr OSType kPropertyCreator = 'QVMM';
constexpr OSType kOwnerTag = 'sbar';
constexpr EventTypeSpec kWheelEvent{kEventClassMouse, kEventMouseWheelMoved};

}  // namespace

// The scrolled object is held by reference and must outlive the bar. If the control cannot be
// made, the bar stays empty: Update and the destructor both test for that.
QV_MemoScrollBar::QV_MemoScrollBar(HIViewRef parent, const HIRect& frame,
                                   QV_MemoScrollable& scrolled, HIViewRef scrolledView)
    : mScrolled(scrolled) {
    const Rect bounds{.top = 0, .left = 0, .bottom = 1, .right = 1};
    if (CreateScrollBarControl(nullptr, &bounds, 0, 0, 0, 0, true, Action, &mControl) != noErr) {
        mControl = nullptr;
        return;
    }
    QV_MemoScrollBar* self = this;
    // The action procedure gets just the control, so the owner's address is stored on it; the
    // object must therefore stay where it is in memory.
    SetControlProperty(mControl, kPropertyCreator, kOwnerTag, sizeof self, &self);
    HIViewSetFrame(mControl, &frame);
    HIViewAddSubview(parent, mControl);
    // Installed on the scrolled view, so the wheel works over the content and not just over the
    // bar.
    InstallEventHandler(GetControlEventTarget(scrolledView), Wheel, 1, &kWheelEvent, this,
                        &mWheelHandler);
    Update();
}

QV_MemoScrollBar::~QV_MemoScrollBar() {
    if (mWheelHandler) RemoveEventHandler(mWheelHandler);
    if (mControl) DisposeControl(mControl);
}

void QV_MemoScrollBar::Update() {
    if (!mControl) return;
    const QV_MemoScrollable::Extent extent = mScrolled.ScrollExtent();
    // The range is set before the value because the control holds its value within the current
    // range. The view size sets the length of the thumb.
    SetControl32BitMaximum(mControl, std::max<SInt32>(0, extent.maximum));
    SetControlViewSize(mControl, extent.page);
    SetControl32BitValue(mControl, mScrolled.ScrollPosition());
}

void QV_MemoScrollBar::Action(ControlRef control, ControlPartCode part) {
    QV_MemoScrollBar* self = nullptr;
    if (GetControlProperty(control, kPropertyCreator, kOwnerTag, sizeof self, nullptr, &self) !=
            noErr ||
        !self) {
        return;
    }
    const QV_MemoScrollable::Extent extent = self->mScrolled.ScrollExtent();
    const SInt32 position = self->mScrolled.ScrollPosition();
    // The position may leave the range here: a page of 3 up from row 1 wants -2, which MoveTo
    // turns into 0.
    SInt32 wanted = position;
    switch (part) {
        case kControlUpButtonPart:
            wanted = position - extent.line;
            break;
        case kControlDownButtonPart:
            wanted = position + extent.line;
            break;
        case kControlPageUpPart:
            wanted = position - extent.page;
            break;
        case kControlPageDownPart:
            wanted = position + extent.page;
            break;
        case kControlIndicatorPart:
            // The control was made with live tracking, so its value already follows the thumb
            // during a drag.
            wanted = GetControl32BitValue(control);
            break;
        default:
            return;
    }
    self->MoveTo(wanted);
}

OSStatus QV_MemoScrollBar::Wheel(EventHandlerCallRef, EventRef event, void* self) {
    EventMouseWheelAxis axis = kEventMouseWheelAxisY;
    SInt32 delta = 0;
    GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis,
                      nullptr, &axis);
    // The axis keeps its vertical default when the event does not name one. Horizontal turns, or
    // events without a delta, are left to other handlers.
    if (axis != kEventMouseWheelAxisY ||
        GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta,
                          nullptr, &delta) != noErr) {
        return eventNotHandledErr;
    }
    // At position 5 with a line of 1, a delta of 2 asks for position 3.
    auto* bar = static_cast<QV_MemoScrollBar*>(self);
    // A positive delta scrolls up, toward the start.
    bar->MoveTo(bar->mScrolled.ScrollPosition() - delta * bar->mScrolled.ScrollExtent().line);
    return noErr;
}

// The maximum is kept at zero or above because clamp needs its bounds in order. The object is told
// just of real changes, but the bar is updated either way, so a thumb that differs from the
// object's position returns to it.
void QV_MemoScrollBar::MoveTo(SInt32 position) {
    const SInt32 maximum = std::max<SInt32>(0, mScrolled.ScrollExtent().maximum);
    const SInt32 wanted = std::clamp<SInt32>(position, 0, maximum);
    if (wanted != mScrolled.ScrollPosition()) mScrolled.ScrollTo(wanted);
    Update();
}
