#include "Platform/Display/WindowInput.h"

#include <algorithm>

#include "Platform/Display/ControlTracking.h"
#include "Platform/Display/InputEvents.h"
#include "Platform/Display/ToolbarInput.h"
#include "Platform/Display/WindowDragging.h"
#include "Platform/Display/WindowServer.h"
#include "Platform/Events/Dispatcher.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowHitTesting.h"

namespace qvplat {
namespace {

constexpr char kReturnChar = 0x0D;
constexpr char kEnterChar = 0x03;
constexpr char kEscapeChar = 0x1B;
constexpr char kTabChar = 0x09;
// A window button has one part, highlighted while it is pressed.
constexpr ControlPartCode kWindowButtonPart = 1;

UInt32 requestOf(const View& button) {
    switch (button.id.id) {
        case kWindowCloseButtonID:
            return kEventWindowClose;
        case kWindowCollapseButtonID:
            return kEventWindowCollapse;
        case kWindowZoomButtonID:
            return kEventWindowZoom;
        case kWindowToolbarButtonID:
            return kEventWindowToolbarSwitchMode;
        default:
            return 0;
    }
}

// A window button is pressed whole, wherever in its frame.
ControlPartCode wholeButton(View& button, HIPoint inView) {
    HIRect bounds = button.bounds();
    bool inside = inView.x >= bounds.origin.x && inView.y >= bounds.origin.y &&
                  inView.x < bounds.origin.x + bounds.size.width &&
                  inView.y < bounds.origin.y + bounds.size.height;
    return inside ? kWindowButtonPart : ControlPartCode{kControlNoPart};
}

void pressWindowButton(Window& window, View& button, Point where) {
    UInt32 request = requestOf(button);
    if (request == 0) return;
    if (ControlTracking::follow(window, button, where, &wholeButton).part != kControlNoPart) {
        window.sendWindowEvent(request);
    }
}

// A window's sheet must be answered first: until then the window takes no presses.
bool showsSheet(const Window& window) {
    const auto& windows = WindowServer::the().windows();
    return std::any_of(windows.begin(), windows.end(), [&window](const Window* other) {
        return other->parentWindow == &window && other->isVisible() &&
               (other->windowClass() == kSheetWindowClass ||
                other->windowClass() == kSheetAlertWindowClass);
    });
}

// Compares addresses only: a button that held the role may have been released since.
bool holds(const View& view, const View* button) {
    for (const View* child : view.subviews()) {
        if (child == button || holds(*child, button)) return true;
    }
    return false;
}

// The role's button, while it is still one of the window's views.
bool pressButton(Window& window, View* button, UInt32 modifiers) {
    return button && holds(window.root(), button) && ControlTracking::press(*button, modifiers);
}

EventTarget& keyboardFocusOf(Window& window) {
    View* focus = window.root().focus;
    return focus ? static_cast<EventTarget&>(*focus) : window;
}

}  // namespace

OSStatus WindowInput::standardHandler(Window& window, EventHandlerCallRef, Event& event) {
    if (window.isDisposed()) return eventNotHandledErr;
    if (event.is(kEventClassMouse, kEventMouseDown)) return mouseDown(window, event);
    if (event.is(kEventClassKeyboard, kEventRawKeyDown) ||
        event.is(kEventClassKeyboard, kEventRawKeyRepeat)) {
        return keyDown(window, event);
    }
    return eventNotHandledErr;
}

OSStatus WindowInput::mouseDown(Window& window, const Event& event) {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(&window);  // a handler may dispose of it
    const Point where = mouseLocation(event);
    // A drawer is active with its parent, so a press on it selects the parent.
    Window& selected = window.drawer() && window.parentWindow ? *window.parentWindow : window;
    if (!selected.isActive() && selected.takesActivation()) SelectWindow(&selected);
    if (window.isDisposed()) return noErr;
    WindowServer::the().pressedIn(window);
    if (ToolbarInput::press(window, event, showsSheet(window))) return noErr;
    const WindowHit hit = hitTestWindow(window, where);
    // A window showing a sheet can still be moved, its sheet going with it, but takes nothing
    // else until the sheet is answered.
    if (showsSheet(window)) {
        if (hit.part == WindowPart::TitleBar) dragWindow(window, where);
        return noErr;
    }
    switch (hit.part) {
        case WindowPart::Button:
            pressWindowButton(window, *hit.view, where);
            break;
        case WindowPart::GrowBox:
            resizeWindow(window, where);
            break;
        case WindowPart::TitleBar:
            dragWindow(window, where);
            break;
        case WindowPart::View:
            ControlTracking::click(window, *hit.view, event);
            break;
        case WindowPart::None:
            break;
    }
    return noErr;
}

OSStatus WindowInput::keyDown(Window& window, Event& event) {
    const char typed = keyCharCode(event);
    const UInt32 modifiers = keyModifiers(event);
    const bool command = (modifiers & cmdKey) != 0;
    if (!command && (typed == kReturnChar || typed == kEnterChar) &&
        pressButton(window, window.defaultButton, modifiers)) {
        return noErr;
    }
    if (((!command && typed == kEscapeChar) || (command && typed == '.')) &&
        pressButton(window, window.cancelButton, modifiers)) {
        return noErr;
    }
    if (!command && typed == kTabChar) {
        HIViewAdvanceFocus(&window.root(), modifiers);
        return noErr;
    }
    if (command) return eventNotHandledErr;
    return sendTextInput(window, event);
}

OSStatus WindowInput::sendTextInput(Window& window, Event& rawKey) {
    std::u16string text = keyCharacters(rawKey);
    if (text.empty()) return eventNotHandledErr;
    Owned<EventRef> input(Event::create(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent,
                                        rawKey.time(), kEventAttributeUserEvent));
    EventParameters& parameters = input.get()->parameters();
    parameters.set(kEventParamTextInputSendText, typeUnicodeText, text.size() * sizeof(UniChar),
                   text.data());
    EventRef key = &rawKey;
    parameters.set(kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof(EventRef), &key);
    return Dispatcher::send(*input.get(), keyboardFocusOf(window));
}

}  // namespace qvplat
