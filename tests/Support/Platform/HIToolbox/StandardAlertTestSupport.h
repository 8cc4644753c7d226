#pragma once
// Shared pieces of the alert and sheet tests: what an alert shows, read from its controls,
// and a person who answers it once it is up, by a key or a click on one of its buttons,
// through the scripted input. An alert still up after a minute on the loop's clock fails the
// test and is ended, so a broken alert cannot hang the suite.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"
#include "Support/ScriptedUser.h"

namespace alerttest {

inline std::string utf8(CFStringRef text) {
    return text ? qvplat::String::toUTF8(text) : std::string("(null)");
}

inline std::string titleOf(HIViewRef view) {
    CFStringRef title = nullptr;
    CopyControlTitleAsCFString(view, &title);
    std::string text = utf8(title);
    if (title) CFRelease(title);
    return text;
}

inline OSType kindOf(HIViewRef view) {
    ControlKind kind{};
    GetControlKind(view, &kind);
    return kind.kind;
}

inline HIRect frameOf(HIViewRef view) {
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    return frame;
}

// The content's views of a kind, by their place: top to bottom, then left to right.
inline std::vector<HIViewRef> viewsOfKind(WindowRef window, OSType kind) {
    std::vector<HIViewRef> found;
    HIViewRef content = windowtest::contentViewOf(window);
    for (HIViewRef view = HIViewGetFirstSubview(content); view; view = HIViewGetNextView(view)) {
        if (kindOf(view) == kind) found.push_back(view);
    }
    std::sort(found.begin(), found.end(), [](HIViewRef a, HIViewRef b) {
        HIRect fa = frameOf(a), fb = frameOf(b);
        return fa.origin.y != fb.origin.y ? fa.origin.y < fb.origin.y : fa.origin.x < fb.origin.x;
    });
    return found;
}

inline std::string commandOf(HIViewRef view) {
    UInt32 id = 0;
    GetControlCommandID(view, &id);
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

// What an alert showed: its texts top to bottom, its buttons left to right as
// "title=command", and the titles of the buttons Return and Escape press ("" for none).
struct Shown {
    bool up = false;
    WindowClass windowClass = 0;
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    std::string defaultButton;
    std::string cancelButton;
};

inline Shown read(WindowRef alert) {
    Shown shown;
    shown.up = true;
    GetWindowClass(alert, &shown.windowClass);
    for (HIViewRef text : viewsOfKind(alert, kControlKindStaticText)) {
        shown.texts.push_back(titleOf(text));
    }
    for (HIViewRef button : viewsOfKind(alert, kControlKindPushButton)) {
        shown.buttons.push_back(titleOf(button) + "=" + commandOf(button));
    }
    ControlRef role = nullptr;
    GetWindowDefaultButton(alert, &role);
    shown.defaultButton = role ? titleOf(role) : "";
    role = nullptr;
    GetWindowCancelButton(alert, &role);
    shown.cancelButton = role ? titleOf(role) : "";
    return shown;
}

inline HIViewRef buttonTitled(WindowRef alert, const std::string& title) {
    for (HIViewRef button : viewsOfKind(alert, kControlKindPushButton)) {
        if (titleOf(button) == title) return button;
    }
    return nullptr;
}

// Once the front window is up (a second after the loop starts waiting), reads what it shows
// and runs the answer, which scripts the person's input.
class WhenUp {
public:
    using Answer = std::function<void(WindowRef alert)>;

    explicit WhenUp(Answer answer) : answer_(std::move(answer)) {
        EventLoopRef loop = GetMainEventLoop();
        InstallEventLoopTimer(loop, 1.0, 0, &WhenUp::fire, this, &timer_);
        InstallEventLoopTimer(loop, 60.0, 0, &WhenUp::giveUp, this, &watchdog_);
    }
    ~WhenUp() {
        RemoveEventLoopTimer(timer_);
        RemoveEventLoopTimer(watchdog_);
    }
    WhenUp(const WhenUp&) = delete;
    WhenUp& operator=(const WhenUp&) = delete;

    const Shown& shown() const { return shown_; }
    // The alert's window while it was up; not retained.
    WindowRef window() const { return window_; }

private:
    static void fire(EventLoopTimerRef, void* userData) {
        auto* self = static_cast<WhenUp*>(userData);
        self->window_ = FrontWindow();
        if (!self->window_) return;
        self->shown_ = read(self->window_);
        if (self->answer_) self->answer_(self->window_);
    }
    static void giveUp(EventLoopTimerRef, void*) {
        WindowRef front = FrontWindow();
        ADD_FAILURE() << "the alert was still up after a minute";
        if (front) QuitAppModalLoopForWindow(front);
    }

    Answer answer_;
    EventLoopTimerRef timer_ = nullptr;
    EventLoopTimerRef watchdog_ = nullptr;
    WindowRef window_ = nullptr;
    Shown shown_;
};

inline WhenUp::Answer press(qvplat::Key key) {
    return [key](WindowRef) { qvplat::ScriptedInput::the().keyDown(key); };
}

inline WhenUp::Answer clickButton(const std::string& title) {
    return [title](WindowRef alert) {
        HIViewRef button = buttonTitled(alert, title);
        ASSERT_NE(button, nullptr) << "no button \"" << title << "\"";
        qvplat::ScriptedInput::the().click(screenCenterOf(button));
    };
}

}  // namespace alerttest
