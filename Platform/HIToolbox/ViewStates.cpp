// Visibility, enabling, activation and highlighting, with the events that tell each view
// whose effective state changed.

#include <utility>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

using Effective = bool (View::*)() const;

void collect(View& view, Effective effective, std::vector<std::pair<View*, bool>>& states) {
    states.emplace_back(&view, (view.*effective)());
    for (View* child : view.subviews()) collect(*child, effective, states);
}

void notify(View& view, UInt32 kind) {
    Owned<EventRef> event(Event::create(kEventClassControl, kind, GetCurrentEventTime(), 0));
    view.sendControlEvent(*event.get());
}

}  // namespace

bool View::isVisible() const { return visible_ && (!superview_ || superview_->isVisible()); }

bool View::isEnabled() const { return enabled_ && (!superview_ || superview_->isEnabled()); }

bool View::isActive() const { return active_ && (!superview_ || superview_->isActive()); }

void View::setVisible(bool visible) {
    changeState({&View::visible_, &View::isVisible, kEventControlVisibilityChanged,
                 kEventControlVisibilityChanged},
                visible);
}

void View::setEnabled(bool enabled) {
    changeState({&View::enabled_, &View::isEnabled, kEventControlEnabledStateChanged,
                 kEventControlEnabledStateChanged},
                enabled);
}

void View::setActive(bool active) {
    changeState({&View::active_, &View::isActive, kEventControlActivate, kEventControlDeactivate},
                active);
}

// Notifies this view and each one below it whose effective state the change moved, top down.
void View::changeState(const StateChange& change, bool value) {
    if (this->*change.flag == value) return;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    std::vector<std::pair<View*, bool>> before;
    collect(*this, change.effective, before);
    this->*change.flag = value;
    for (auto [view, was] : before) {
        bool now = (view->*change.effective)();
        if (now == was) continue;
        view->setNeedsDisplay(view->bounds());
        notify(*view, now ? change.kindWhenOn : change.kindWhenOff);
    }
}

void View::setHilite(ControlPartCode part) {
    ControlPartCode previous = hilite_;
    if (previous == part) return;
    hilite_ = part;
    Owned<EventRef> event(
        Event::create(kEventClassControl, kEventControlHiliteChanged, GetCurrentEventTime(), 0));
    event.get()->parameters().set(kEventParamControlPreviousPart, typeControlPartCode,
                                  sizeof previous, &previous);
    event.get()->parameters().set(kEventParamControlCurrentPart, typeControlPartCode, sizeof part,
                                  &part);
    setNeedsDisplay(bounds());
    sendControlEvent(*event.get());
}

}  // namespace qvplat

using qvplat::View;

namespace {

OSStatus setVisible(ControlRef control, bool visible) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    view->setVisible(visible);
    return noErr;
}

OSStatus setEnabled(ControlRef control, bool enabled) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    view->setEnabled(enabled);
    return noErr;
}

OSStatus setActive(ControlRef control, bool active) {
    View* view = View::cast(control);
    if (!view) return paramErr;
    view->setActive(active);
    return noErr;
}

template <bool (View::*state)() const>
Boolean ask(ControlRef control) {
    View* view = View::cast(control);
    return view && (view->*state)();
}

}  // namespace

OSStatus HIViewSetVisible(HIViewRef view, Boolean visible) { return setVisible(view, visible); }

Boolean HIViewIsVisible(HIViewRef view) { return ask<&View::isVisible>(view); }

Boolean HIViewIsLatentlyVisible(HIViewRef view) { return ask<&View::latentlyVisible>(view); }

// Drawing waits for the next update either way, so the redraw flag changes nothing here.
OSStatus SetControlVisibility(ControlRef control, Boolean visible, Boolean) {
    return setVisible(control, visible);
}

Boolean IsControlVisible(ControlRef control) { return ask<&View::isVisible>(control); }

void ShowControl(ControlRef control) { setVisible(control, true); }

void HideControl(ControlRef control) { setVisible(control, false); }

OSStatus EnableControl(ControlRef control) { return setEnabled(control, true); }

OSStatus DisableControl(ControlRef control) { return setEnabled(control, false); }

Boolean IsControlEnabled(ControlRef control) { return ask<&View::isEnabled>(control); }

OSStatus ActivateControl(ControlRef control) { return setActive(control, true); }

OSStatus DeactivateControl(ControlRef control) { return setActive(control, false); }

Boolean IsControlActive(ControlRef control) { return ask<&View::isActive>(control); }

void HiliteControl(ControlRef control, ControlPartCode part) {
    if (View* view = View::cast(control)) view->setHilite(part);
}

ControlPartCode GetControlHilite(ControlRef control) {
    View* view = View::cast(control);
    return view ? view->hilite() : ControlPartCode{kControlNoPart};
}
