#pragma once
// Shared pieces of the window tests: windows made through CreateNewWindow and disposed of at
// the end of the scope, a look at a state under way, and a recorder of window events by name.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/RectAssertions.h"

namespace windowtest {

inline Rect rect(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
    return Rect{top, left, bottom, right};
}

// Owns a new window; the caller's reference goes with DisposeWindow at the end of the scope.
class OwnedWindow {
public:
    explicit OwnedWindow(WindowClass windowClass = kDocumentWindowClass,
                         WindowAttributes attributes = kWindowStandardDocumentAttributes,
                         Rect content = rect(100, 100, 400, 500)) {
        EXPECT_EQ(CreateNewWindow(windowClass, attributes, &content, &window_), noErr);
    }
    ~OwnedWindow() { DisposeWindow(window_); }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    WindowRef get() const { return window_; }
    operator WindowRef() const { return window_; }

private:
    WindowRef window_ = nullptr;
};

// Runs the action once, when the loop's clock has gone on `seconds` from now: for a look at
// what a transition or slide has reached while it is under way.
class Later {
public:
    Later(EventTime seconds, std::function<void()> action) : action_(std::move(action)) {
        EXPECT_EQ(
            InstallEventLoopTimer(GetMainEventLoop(), seconds, 0, &Later::fire, this, &timer_),
            noErr);
    }
    ~Later() { RemoveEventLoopTimer(timer_); }
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

    bool ran() const { return ran_; }

private:
    static void fire(EventLoopTimerRef, void* userData) {
        auto* self = static_cast<Later*>(userData);
        self->ran_ = true;
        self->action_();
    }

    std::function<void()> action_;
    EventLoopTimerRef timer_ = nullptr;
    bool ran_ = false;
};

inline HIViewRef contentViewOf(WindowRef window) {
    HIViewRef content = nullptr;
    HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &content);
    return content;
}

inline Rect boundsOf(WindowRef window, WindowRegionCode region) {
    Rect bounds{-1, -1, -1, -1};
    EXPECT_EQ(GetWindowBounds(window, region, &bounds), noErr);
    return bounds;
}

}  // namespace windowtest
