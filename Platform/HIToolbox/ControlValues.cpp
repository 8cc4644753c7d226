// The 32-bit value between its minimum and maximum, the view size, and the title.

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

void notify(View& view, UInt32 kind) {
    Owned<EventRef> event(Event::create(kEventClassControl, kind, GetCurrentEventTime(), 0));
    view.sendControlEvent(*event.get());
}

}  // namespace

void View::setValue(SInt32 value) {
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_) return;
    value_ = value;
    setNeedsDisplay(bounds());
    notify(*this, kEventControlValueFieldChanged);
}

// A new minimum above the maximum raises the maximum with it, and the value follows. A new
// range is drawn even when the value stays: a scroll bar's thumb shows where the value lies in it.
void View::setMinimum(SInt32 minimum) {
    if (minimum == minimum_) return;
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum);
    setNeedsDisplay(bounds());
    setValue(value_);
}

void View::setMaximum(SInt32 maximum) {
    if (maximum == maximum_) return;
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum);
    setNeedsDisplay(bounds());
    setValue(value_);
}

void View::setViewSize(SInt32 viewSize) {
    if (viewSize == viewSize_) return;
    viewSize_ = viewSize;
    setNeedsDisplay(bounds());
}

void View::setTitle(CFStringRef title) {
    title_ = Owned<CFStringRef>(title ? CFStringCreateCopy(nullptr, title) : nullptr);
    setNeedsDisplay(bounds());
    notify(*this, kEventControlTitleChanged);
}

}  // namespace qvplat

using qvplat::View;

SInt32 GetControl32BitValue(ControlRef control) {
    View* view = View::cast(control);
    return view ? view->value() : 0;
}

void SetControl32BitValue(ControlRef control, SInt32 value) {
    if (View* view = View::cast(control)) view->setValue(value);
}

SInt32 GetControlViewSize(ControlRef control) {
    View* view = View::cast(control);
    return view ? view->viewSize() : 0;
}

void SetControlViewSize(ControlRef control, SInt32 viewSize) {
    if (View* view = View::cast(control)) view->setViewSize(viewSize);
}

SInt32 GetControl32BitMinimum(ControlRef control) {
    View* view = View::cast(control);
    return view ? view->minimum() : 0;
}

void SetControl32BitMinimum(ControlRef control, SInt32 minimum) {
    if (View* view = View::cast(control)) view->setMinimum(minimum);
}

SInt32 GetControl32BitMaximum(ControlRef control) {
    View* view = View::cast(control);
    return view ? view->maximum() : 0;
}

void SetControl32BitMaximum(ControlRef control, SInt32 maximum) {
    if (View* view = View::cast(control)) view->setMaximum(maximum);
}

OSStatus SetControlTitleWithCFString(ControlRef control, CFStringRef title) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    view->setTitle(title);
    return noErr;
}

// A view without a title answers an empty string, so the caller always has one to release.
OSStatus CopyControlTitleAsCFString(ControlRef control, CFStringRef* outTitle) {
    View* view = View::cast(control);
    if (!view || !outTitle) return paramErr;
    *outTitle = view->title() ? CFStringCreateCopy(nullptr, view->title())
                              : CFStringCreateCopy(nullptr, CFSTR(""));
    return noErr;
}

void SetControlTitle(ControlRef control, ConstStr255Param title) {
    View* view = View::cast(control);
    if (!view || !title) return;
    qvplat::Owned<CFStringRef> text(
        CFStringCreateWithPascalString(nullptr, title, CFStringGetSystemEncoding()));
    view->setTitle(text.get());
}

void GetControlTitle(ControlRef control, Str255 title) {
    if (!title) return;
    title[0] = 0;
    View* view = View::cast(control);
    if (!view || !view->title()) return;
    CFStringGetPascalString(view->title(), title, 256, CFStringGetSystemEncoding());
}
