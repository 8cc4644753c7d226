#pragma once
// A person at the screen, for tests: where a view is on the screen, and clicks, drags and keys
// scripted on the window server's input and played through the event loop until every step
// is taken and every event it made has been handled.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "Platform/Display/ScriptedInput.h"
#include "Platform/Events/EventLoop.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/View.h"

// The screen point at the centre of the view's bounds.
inline Point screenCenterOf(HIViewRef view) {
    HIRect bounds = view->bounds();
    HIPoint inRoot = view->toRoot(
        HIPoint{bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
    Rect structure{};
    EXPECT_EQ(GetWindowBounds(HIViewGetWindow(view), kWindowStructureRgn, &structure), noErr)
        << "the view is in no window";
    return Point{.v = static_cast<short>(structure.top + std::floor(inRoot.y)),
                 .h = static_cast<short>(structure.left + std::floor(inRoot.x))};
}

// Runs the event loop until the script is played; a script that is still running after a
// minute on the loop's clock fails the test.
inline void playScript() {
    bool played = qvplat::EventLoop::main().runUntil(
        [] {
            return qvplat::ScriptedInput::the().pending() == 0 &&
                   GetNumEventsInQueue(GetMainEventQueue()) == 0;
        },
        60.0);
    EXPECT_TRUE(played) << qvplat::ScriptedInput::the().pending() << " scripted steps not taken";
}

inline void clickAt(Point where, UInt32 modifiers = 0) {
    qvplat::ScriptedInput::the().click(where, modifiers);
    playScript();
}

inline void clickView(HIViewRef view) { clickAt(screenCenterOf(view)); }

// Presses at `from`, drags to `to` and releases there.
inline void dragMouse(Point from, Point to) {
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.mouseDown(from);
    input.mouseDrag(to);
    input.mouseUp(to);
    playScript();
}

// Moves the mouse there with the button up.
inline void moveMouse(Point to) {
    qvplat::ScriptedInput::the().mouseDrag(to);
    playScript();
}

inline void pressKey(qvplat::Key key, UInt32 modifiers = 0) {
    qvplat::ScriptedInput::the().keyDown(key, modifiers);
    playScript();
}

inline void typeKeys(std::u16string_view text) {
    qvplat::ScriptedInput::the().typeText(text);
    playScript();
}

// Japanese entered through the input method, as a person does it: the reading composed one
// character at a time, converted when the conversion differs, and confirmed.
inline void enterWithInputMethod(std::u16string_view reading, std::u16string_view converted = {}) {
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    for (std::size_t length = 1; length <= reading.size(); ++length) {
        input.compose(reading.substr(0, length));
    }
    std::u16string_view result = converted.empty() ? reading : converted;
    if (result != reading) input.compose(result, qvplat::ScriptedInput::Composition::Converted);
    input.confirm(result);
    playScript();
}
