// Following the mouse from a click handler: TrackMouseLocation answers each drag and the
// release in the window port's coordinates, times out while the mouse rests, and answers a
// release at once when no button is held. The keys held are read from the same events.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Display/ScriptedInput.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::Sequence;
using inputtest::point;
using inputtest::ShownWindow;
using qvplat::ScriptedInput;

std::string describe(MouseTrackingResult result, Point where) {
    const char* name = result == kMouseTrackingMouseDragged ? "dragged"
                       : result == kMouseTrackingMouseUp    ? "up"
                       : result == kMouseTrackingTimedOut   ? "timed out"
                                                            : "other";
    return std::string(name) + " " + std::to_string(where.h) + "," + std::to_string(where.v);
}

// Tracks from a click on the view until the release, as a text view would.
class TrackingView {
public:
    TrackingView(HIViewRef parent, EventTimeout timeout)
        : view_(viewtest::addView(parent, CGRectMake(20, 30, 200, 100))), timeout_(timeout) {
        static constexpr EventTypeSpec kClick[] = {{kEventClassControl, kEventControlClick}};
        InstallEventHandler(HIObjectGetEventTarget(view_), &click, 1, kClick, this, nullptr);
    }
    HIViewRef get() const { return view_; }
    const Sequence& seen() const { return seen_; }

private:
    static OSStatus click(EventHandlerCallRef, EventRef, void* userData) {
        auto* self = static_cast<TrackingView*>(userData);
        CGrafPtr port = GetWindowPort(HIViewGetWindow(self->view_));
        Point start{};
        SetPort(port);
        GetMouse(&start);
        self->seen_.push_back("down " + std::to_string(start.h) + "," + std::to_string(start.v));
        MouseTrackingResult result = 0;
        do {
            Point where{};
            UInt32 modifiers = 0;
            EXPECT_EQ(
                TrackMouseLocationWithOptions(port, 0, self->timeout_, &where, &modifiers, &result),
                noErr);
            self->seen_.push_back(describe(result, where));
        } while (result != kMouseTrackingMouseUp && self->seen_.size() < 20);
        return noErr;
    }

    HIViewRef view_;
    EventTimeout timeout_;
    Sequence seen_;
};

class MouseTrackingTest : public inputtest::InputTest {};

// The window's content starts at (100, 100) on the screen.
TEST_F(MouseTrackingTest, DragsAndTheReleaseComeInThePortsCoordinates) {
    ShownWindow window;
    TrackingView view(window.content(), kEventDurationForever);
    ScriptedInput& input = ScriptedInput::the();
    input.mouseDown(point(150, 160));
    input.mouseDrag(point(400, 90));
    input.mouseUp(point(410, 95));
    playScript();
    EXPECT_EQ(view.seen(), (Sequence{"down 50,60", "dragged 300,-10", "up 310,-5"}));
}

// Steps come 50 ms apart; a tracker asking every 20 ms hears twice that nothing came.
TEST_F(MouseTrackingTest, AWaitWithoutMovementTimesOutWhereTheMouseRests) {
    ShownWindow window;
    TrackingView view(window.content(), 0.02);
    ScriptedInput& input = ScriptedInput::the();
    input.mouseDown(point(150, 160));
    input.mouseUp(point(150, 160));
    playScript();
    EXPECT_EQ(view.seen(),
              (Sequence{"down 50,60", "timed out 50,60", "timed out 50,60", "up 50,60"}));
}

TEST_F(MouseTrackingTest, WithTheButtonUpTrackingEndsAtOnce) {
    ShownWindow window;
    clickAt(point(150, 160));
    SetPort(GetWindowPort(window.get()));
    Point where{};
    MouseTrackingResult result = 0;
    EXPECT_EQ(TrackMouseLocation(nullptr, &where, &result), noErr);
    EXPECT_EQ(describe(result, where), "up 50,60");
}

TEST_F(MouseTrackingTest, TheKeysHeldAreThoseOfTheLastMouseOrKeyEvent) {
    ShownWindow window;
    EXPECT_EQ(GetCurrentKeyModifiers(), 0u);
    clickAt(point(150, 160), shiftKey);
    EXPECT_EQ(GetCurrentKeyModifiers(), UInt32{shiftKey}) << "after a shift-click";
    pressKey(qvplat::kSpaceKey, optionKey);
    EXPECT_EQ(GetCurrentKeyModifiers(), UInt32{optionKey}) << "after an option-key press";
    clickAt(point(150, 160));
    EXPECT_EQ(GetCurrentKeyModifiers(), 0u);
}

}  // namespace
