#pragma once
// Shared pieces of the view tests: views made through HIObjectCreate, owned for the length of
// a test, a handler that records control events by name, and a stand-in window.

#include <gtest/gtest.h>

#include <string>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/View.h"
#include "Support/Platform/Events/EventTestSupport.h"

namespace viewtest {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;

// A plain view made the way the framework makes its views; views start hidden, so it is shown
// unless the test asks otherwise, and starts with nothing to redraw.
inline HIViewRef createView(HIRect frame = {}, bool visible = true) {
    HIObjectRef object = nullptr;
    EXPECT_EQ(HIObjectCreate(kHIViewClassID, nullptr, &object), noErr);
    auto* view = static_cast<HIViewRef>(object);
    HIViewSetFrame(view, &frame);
    if (visible) HIViewSetVisible(view, true);
    HIViewSetNeedsDisplay(view, false);
    return view;
}

// Owns the caller's reference to a view (or the top of a tree).
class OwnedView {
public:
    explicit OwnedView(HIRect frame = {}, bool visible = true)
        : view_(createView(frame, visible)) {}
    ~OwnedView() {
        if (view_) CFRelease(view_);
    }
    OwnedView(const OwnedView&) = delete;
    OwnedView& operator=(const OwnedView&) = delete;

    HIViewRef get() const { return view_; }
    operator HIViewRef() const { return view_; }

private:
    HIViewRef view_;
};

// A new view added to `parent`, which owns it from then on.
inline HIViewRef addView(HIViewRef parent, HIRect frame = {}, bool visible = true) {
    HIViewRef view = createView(frame, visible);
    EXPECT_EQ(HIViewAddSubview(parent, view), noErr);
    return view;
}

inline EventTypeSpec control(UInt32 kind) { return EventTypeSpec{kEventClassControl, kind}; }

// Each test must leave no object, event or timer behind.
class ViewsTest : public eventtest::EventsTest {};

// A window for the views' hook: an address of its own and a target that records what reaches
// it.
class FakeWindow {
public:
    explicit FakeWindow(EventRecorder& recorder) : target_("window", recorder) {}

    WindowRef ref() { return reinterpret_cast<WindowRef>(&storage_); }
    qvplat::EventTarget* target() { return &target_; }

private:
    eventtest::TestTarget target_;
    int storage_ = 0;
};

}  // namespace viewtest
