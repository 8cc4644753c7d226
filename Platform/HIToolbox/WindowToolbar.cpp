// A window's toolbar: attaching it, showing and hiding it between the title bar and the
// content, laying it out across the window, and what the standard window handler does for
// it.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

HIToolbarDisplayMode nextDisplayMode(HIToolbarDisplayMode mode) {
    switch (mode) {
        case kHIToolbarDisplayModeIconAndLabel:
            return kHIToolbarDisplayModeIconOnly;
        case kHIToolbarDisplayModeIconOnly:
            return kHIToolbarDisplayModeLabelOnly;
        default:
            return kHIToolbarDisplayModeIconAndLabel;
    }
}

}  // namespace

void Window::setToolbar(Toolbar* toolbar) {
    if (toolbar == toolbar_.get()) return;
    Owned<HIToolbarRef> attached = Owned<HIToolbarRef>::retained(toolbar);
    placeToolbar(false);
    releaseToolbar();
    if (!toolbar) return;
    if (Window* other = toolbar->window()) other->setToolbar(nullptr);
    toolbar_ = attached;
    toolbar->attach(*this);
    layOutToolbar();
    placeToolbar(toolbar->shown());
}

// Leaves the bounds as they are: the window is going, or has hidden its toolbar.
void Window::releaseToolbar() {
    if (!toolbar_) return;
    toolbarVisible_ = false;
    Owned<HIToolbarRef> detached = toolbar_;
    toolbar_ = Owned<HIToolbarRef>();
    detached.get()->detach();
}

void Window::showToolbar(bool show) {
    if (!toolbar_) return;
    placeToolbar(show);
    toolbar_.get()->setShown(show);
}

// Taking a toolbar off or putting it on changes nothing the toolbar remembers.
void Window::placeToolbar(bool show) {
    if (!toolbar_ || show == toolbarVisible_) return;
    Rect structure = structureBounds();
    toolbarVisible_ = show;
    toolbar_.get()->view()->setVisible(show);
    const SInt16 height = toolbar_.get()->height();
    structure.bottom = static_cast<SInt16>(structure.bottom + (show ? height : -height));
    setStructureBounds(structure);
}

void Window::layOutToolbar() {
    Toolbar* toolbar = toolbar_.get();
    if (!toolbar || !toolbar->view()) return;
    Rect structure = structureBounds();
    const SInt16 previous = toolbar->height();
    const auto width = static_cast<CGFloat>(content_.right - content_.left);
    const SInt16 height = toolbar->layOut(width);
    toolbar->view()->setFrame(CGRectMake(0, titleBarHeight(), width, height));
    if (!toolbarVisible_ || height == previous) return;
    structure.bottom = static_cast<SInt16>(structure.bottom + height - previous);
    setStructureBounds(structure);
}

SInt16 Window::frameTopHeight() const {
    const SInt16 toolbar = toolbarVisible_ && toolbar_ ? toolbar_.get()->height() : SInt16{0};
    return static_cast<SInt16>(titleBarHeight() + toolbar);
}

OSStatus Window::toolbarCommand(Event& event) {
    HICommand command{};
    if (!event.is(kEventClassCommand, kEventCommandProcess) || !toolbar_ ||
        event.parameters().get(kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                               nullptr, &command) != noErr) {
        return eventNotHandledErr;
    }
    switch (command.commandID) {
        case kHICommandShowToolbar:
            showToolbar(true);
            return noErr;
        case kHICommandHideToolbar:
            showToolbar(false);
            return noErr;
        case kHICommandToggleToolbar:
            showToolbar(!toolbarVisible_);
            return noErr;
        case kHICommandCustomizeToolbar:
            return toolbar_.get()->beginCustomization();
        default:
            return eventNotHandledErr;
    }
}

// The toolbar button: a click shows or hides the toolbar, a click with the command key steps
// through the display modes.
OSStatus Window::switchToolbarMode(Event& event) {
    if (!toolbar_) return eventNotHandledErr;
    UInt32 modifiers = 0;
    event.parameters().get(kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr,
                           &modifiers);
    if (modifiers & cmdKey) {
        Toolbar& toolbar = *toolbar_.get();
        toolbar.setDisplayMode(nextDisplayMode(toolbar.displayMode()));
    } else {
        showToolbar(!toolbarVisible_);
    }
    return noErr;
}

}  // namespace qvplat

using qvplat::Toolbar;
using qvplat::Window;

OSStatus SetWindowToolbar(WindowRef window, HIToolbarRef toolbar) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (toolbar && !Toolbar::cast(toolbar)) return paramErr;
    self->setToolbar(toolbar);
    return noErr;
}

OSStatus GetWindowToolbar(WindowRef window, HIToolbarRef* outToolbar) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    if (!outToolbar) return paramErr;
    *outToolbar = self->toolbar();
    return noErr;
}

OSStatus ShowHideWindowToolbar(WindowRef window, Boolean show, Boolean) {
    Window* self = Window::live(window);
    if (!self) return errInvalidWindowRef;
    self->showToolbar(show);
    return noErr;
}

Boolean IsWindowToolbarVisible(WindowRef window) {
    Window* self = Window::live(window);
    return self && self->isToolbarVisible();
}
