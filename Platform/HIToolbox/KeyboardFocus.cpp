#include "Platform/HIToolbox/KeyboardFocus.h"

#include <algorithm>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/WindowServerInterface.h"

namespace qvplat {
namespace {

bool canTakeFocus(const View& view) { return view.isVisible() && view.isEnabled(); }

// The views below `view` in the order they were added: each subview, then the ones below it.
void collectInAddedOrder(View& view, std::vector<View*>& order) {
    for (auto child = view.subviews().rbegin(); child != view.subviews().rend(); ++child) {
        order.push_back(*child);
        collectInAddedOrder(**child, order);
    }
}

// The views to try, starting after `current` and ending with it, so the focused view may take
// the focus again from its first part when no other one does.
std::vector<View*> tabOrder(View& within, View* current, bool backwards) {
    std::vector<View*> order;
    collectInAddedOrder(within, order);
    if (backwards) std::reverse(order.begin(), order.end());
    auto at = std::find(order.begin(), order.end(), current);
    if (at != order.end()) std::rotate(order.begin(), at + 1, order.end());
    return order;
}

}  // namespace

ControlFocusPart KeyboardFocus::ask(View& view, ControlFocusPart part) {
    Owned<EventRef> event(
        Event::create(kEventClassControl, kEventControlSetFocusPart, GetCurrentEventTime(), 0));
    event.get()->parameters().set(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
    if (view.sendControlEvent(*event.get()) != noErr) return kControlFocusNoPart;
    ControlFocusPart taken = kControlFocusNoPart;
    event.get()->parameters().get(kEventParamControlPart, typeControlPartCode, nullptr,
                                  sizeof taken, nullptr, &taken);
    return taken;
}

void KeyboardFocus::take(View& root, View& view, ControlFocusPart part) {
    root.focus = &view;
    root.focusPart = part;
    windowServer().updateUserFocus();
}

void KeyboardFocus::lose(View& root) {
    View* previous = root.focus;
    root.focus = nullptr;
    root.focusPart = kControlFocusNoPart;
    windowServer().updateUserFocus();
    if (previous) ask(*previous, kControlFocusNoPart);
}

OSStatus KeyboardFocus::set(View& root, View* view, ControlFocusPart part) {
    if (!view || part == kControlFocusNoPart) {
        lose(root);
        return noErr;
    }
    if (!canTakeFocus(*view)) return errCouldntSetFocus;
    if (root.focus != view) lose(root);
    ControlFocusPart taken = ask(*view, part);
    if (taken == kControlFocusNoPart) {
        root.focus = nullptr;
        root.focusPart = kControlFocusNoPart;
        return errCouldntSetFocus;
    }
    take(root, *view, taken);
    return noErr;
}

OSStatus KeyboardFocus::advance(View& root, View& within, bool backwards) {
    ControlFocusPart step = backwards ? kControlFocusPrevPart : kControlFocusNextPart;
    View* current = root.focus;
    if (current) {
        ControlFocusPart taken = ask(*current, step);
        if (taken != kControlFocusNoPart) {
            take(root, *current, taken);
            return noErr;
        }
    }
    for (View* candidate : tabOrder(within, current, backwards)) {
        if (!canTakeFocus(*candidate)) continue;
        ControlFocusPart taken = ask(*candidate, step);
        if (taken == kControlFocusNoPart) continue;
        if (current && current != candidate) ask(*current, kControlFocusNoPart);
        take(root, *candidate, taken);
        return noErr;
    }
    root.focus = nullptr;
    root.focusPart = kControlFocusNoPart;
    return errCouldntSetFocus;
}

}  // namespace qvplat

using qvplat::KeyboardFocus;
using qvplat::View;

// Before its window is known, a view's focus is its tree's.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part) {
    View* view = control ? View::cast(control) : nullptr;
    if (control && !view) return paramErr;
    View* root = window ? View::rootOf(window) : nullptr;
    if (window && !root) return errInvalidWindowRef;
    if (!root && !view) return paramErr;
    if (view && root && &view->root() != root) return paramErr;
    return KeyboardFocus::set(root ? *root : view->root(), view, part);
}

OSStatus ClearKeyboardFocus(WindowRef window) {
    View* root = View::rootOf(window);
    if (!root) return errInvalidWindowRef;
    return KeyboardFocus::set(*root, nullptr, kControlFocusNoPart);
}

OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl) {
    View* root = View::rootOf(window);
    if (!root) return errInvalidWindowRef;
    if (!outControl) return paramErr;
    *outControl = root->focus;
    return noErr;
}

OSStatus HIViewAdvanceFocus(HIViewRef rootForFocus, UInt32 modifiers) {
    View* within = View::cast(rootForFocus);
    if (!within) return paramErr;
    return KeyboardFocus::advance(within->root(), *within, (modifiers & shiftKey) != 0);
}
