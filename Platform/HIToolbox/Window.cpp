#include "Platform/HIToolbox/Window.h"

#include "Platform/Events/ApplicationTarget.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/ModalState.h"
#include "Platform/HIToolbox/Drawer.h"
#include "Platform/HIToolbox/HIObjectClass.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

namespace qvplat {
namespace {

bool isKnownClass(WindowClass windowClass) {
    switch (windowClass) {
        case kAlertWindowClass:
        case kMovableAlertWindowClass:
        case kModalWindowClass:
        case kMovableModalWindowClass:
        case kFloatingWindowClass:
        case kDocumentWindowClass:
        case kUtilityWindowClass:
        case kHelpWindowClass:
        case kSheetWindowClass:
        case kToolbarWindowClass:
        case kPlainWindowClass:
        case kOverlayWindowClass:
        case kSheetAlertWindowClass:
        case kAltPlainWindowClass:
        case kDrawerWindowClass:
            return true;
        default:
            return false;
    }
}

bool isEmpty(const Rect& rect) { return rect.bottom <= rect.top || rect.right <= rect.left; }

}  // namespace

Window::Window(HIObjectClass& objectClass) : HIObject(objectClass) {}

Window::~Window() {
    destruct();
    // Released without DisposeWindow: no events now, the record is going.
    if (!disposed_) leaveScreen();
}

Window* Window::cast(const void* ref) { return dynamic_cast<Window*>(HIObject::cast(ref)); }

Window* Window::live(WindowRef ref) {
    Window* window = cast(ref);
    return window && !window->disposed_ ? window : nullptr;
}

OSStatus Window::create(WindowClass windowClass, WindowAttributes attributes,
                        const Rect& contentBounds, Window** outWindow) {
    if (!isKnownClass(windowClass) || isEmpty(contentBounds)) return paramErr;
    HIObject* object = nullptr;
    OSStatus status = HIObject::create(HIObjectClass::window(), nullptr, &object);
    if (status != noErr) return status;
    auto* window = static_cast<Window*>(object);
    window->class_ = windowClass;
    window->attributes_ = attributes;
    window->content_ = contentBounds;
    if (windowClass == kDrawerWindowClass) window->drawer_ = std::make_unique<Drawer>(*window);
    window->makeRootView();
    windowServer().add(*window);
    *outWindow = window;
    return noErr;
}

EventTarget* Window::parent() const { return &ApplicationTarget::the(); }

OSStatus Window::standardHandler(EventHandlerCallRef callRef, Event& event) {
    if (!hasStandardHandler()) return HIObject::standardHandler(callRef, event);
    switch (event.eventClass()) {
        case kEventClassMouse:
        case kEventClassKeyboard:
        case kEventClassTextInput:
            return windowServer().handleStandardInput(*this, callRef, event);
        case kEventClassWindow:
            if (event.kind() == kEventWindowCursorChange) {
                return windowServer().handleStandardInput(*this, callRef, event);
            }
            return standardWindowHandling(event);
        case kEventClassCommand:
            return toolbarCommand(event);
        default:
            return HIObject::standardHandler(callRef, event);
    }
}

OSStatus Window::installStandardHandler() {
    if (disposed_) return errInvalidWindowRef;
    changeAttributes(kWindowStandardHandlerAttribute, 0);
    return noErr;
}

// What a person's requests do to a window: the frame's buttons send these.
OSStatus Window::standardWindowHandling(Event& event) {
    switch (event.kind()) {
        case kEventWindowClose:
            dispose();
            release();  // the creator's reference, as DisposeWindow gives it up
            return noErr;
        case kEventWindowCollapse:
            setCollapsed(true);
            return noErr;
        case kEventWindowZoom:
            zoom();
            return noErr;
        case kEventWindowToolbarSwitchMode:
            return switchToolbarMode(event);
        default:
            return eventNotHandledErr;
    }
}

void Window::forgetButton(const View& view) {
    for (Window* window : windowServer().windows()) {
        if (window->defaultButton == &view) window->defaultButton = nullptr;
        if (window->cancelButton == &view) window->cancelButton = nullptr;
    }
}

void Window::changeAttributes(WindowAttributes set, WindowAttributes clear) {
    attributes_ = (attributes_ & ~clear) | (set & ~clear);
}

void Window::setTitle(CFStringRef title) {
    title_ = Owned<CFStringRef>(title ? CFStringCreateCopy(nullptr, title) : nullptr);
    invalidateAll();
}

void Window::dispose() {
    if (disposed_) return;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    if (visible_) setVisible(false);
    leaveScreen();
    sendWindowEvent(kEventWindowClosed);
}

void Window::leaveScreen() {
    releaseToolbar();
    disposed_ = true;
    if (drawer_) drawer_->withdraw();
    for (Window* other : windowServer().windows()) {
        if (other->parentWindow != this) continue;
        other->parentWindow = nullptr;
        if (other->drawer_) other->drawer_->withdraw();
    }
    ModalState::the().forget(this);
    windowServer().remove(*this);
    defaultButton = nullptr;
    cancelButton = nullptr;
    if (root_) {
        View* root = root_;
        root_ = nullptr;
        contentView_ = nullptr;
        View::detachFromWindow(*root);
        root->release();
    }
}

OSStatus Window::sendWindowEvent(Event& event) {
    WindowRef self = this;
    event.parameters().set(kEventParamDirectObject, typeWindowRef, sizeof self, &self);
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);  // a handler may dispose of it
    return Dispatcher::send(event, *this, kEventTargetDontPropagate);
}

OSStatus Window::sendWindowEvent(UInt32 kind) {
    Owned<EventRef> event(Event::create(kEventClassWindow, kind, GetCurrentEventTime(), 0));
    return sendWindowEvent(*event.get());
}

}  // namespace qvplat
