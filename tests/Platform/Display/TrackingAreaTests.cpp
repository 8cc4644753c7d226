// Tracking areas: as a person moves the mouse, a view hears of it entering and leaving the
// areas made on it, with the area, the modifiers and the location in its own coordinates.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Display/ScriptedInput.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::Sequence;
using inputtest::point;
using inputtest::ShownWindow;
using windowtest::rect;

// Moves a scripted mouse over views with tracking areas and checks the order of the events they
// get and what each one carries. A test makes a window and its views, puts areas on them with
// newArea() and attaches an AreaRecorder to each view it listens to. The recorders write into a
// Sequence owned by the test, so events from several views appear in the order they came. The
// Sequence has to be declared before its recorders, which hold a reference to it.
class TrackingAreaTest : public inputtest::InputTest {};

// Records "<name> entered <id>" and "<name> exited <id>" for the areas of one view, with what
// the last of those events carried.
class AreaRecorder {
public:
    AreaRecorder(HIViewRef view, std::string name, Sequence& seen)
        : name_(std::move(name)), seen_(seen) {
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassControl, kEventControlTrackingAreaEntered},
            {kEventClassControl, kEventControlTrackingAreaExited},
        };
        // The handler gets this object's address, so the recorder has to stay in place until its
        // destructor removes the handler.
        InstallEventHandler(HIObjectGetEventTarget(view), &handle, std::size(kTypes), kTypes, this,
                            &handler_);
    }
    ~AreaRecorder() { RemoveEventHandler(handler_); }

    // The starting values of these three fields are ones the tests do not expect from an event, so
    // a check made before any event had arrived would fail.
    HIViewTrackingAreaRef lastArea = nullptr;
    HIPoint lastWhere{-1, -1};
    UInt32 lastModifiers = 99;

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<AreaRecorder*>(userData);
        GetEventParameter(event, kEventParamHIViewTrackingArea, typeHIViewTrackingAreaRef, nullptr,
                          sizeof self->lastArea, nullptr, &self->lastArea);
        GetEventParameter(event, kEventParamMouseLocation, typeHIPoint, nullptr,
                          sizeof self->lastWhere, nullptr, &self->lastWhere);
        GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr,
                          sizeof self->lastModifiers, nullptr, &self->lastModifiers);
        HIViewTrackingAreaID id = 0;
        // The event carries the area and not its number, so the number is asked for here, while
        // the area still exists.
        HIViewGetTrackingAreaID(self->lastArea, &id);
        const bool entered = GetEventKind(event) == kEventControlTrackingAreaEntered;
        self->seen_.push_back(self->name_ + (entered ? " entered " : " exited ") +
                              std::to_string(id));
        return noErr;
    }

    std::string name_;
    Sequence& seen_;
    EventHandlerRef handler_ = nullptr;
};

HIViewTrackingAreaRef newArea(HIViewRef view, HIViewTrackingAreaID id) {
    HIViewTrackingAreaRef area = nullptr;
    // The null shape makes the area cover the whole view. If the call fails, the failure is
    // recorded and the caller gets null.
    EXPECT_EQ(HIViewNewTrackingArea(view, nullptr, id, &area), noErr);
    return area;
}

// The window's content starts at (100, 100) on the screen.
TEST_F(TrackingAreaTest, TheMouseEnteringAndLeavingAViewsAreaIsToldToTheView) {
    ShownWindow window(rect(100, 100, 400, 500));
    HIViewRef view = viewtest::addView(window.content(), CGRectMake(20, 30, 80, 20));
    HIViewTrackingAreaRef area = newArea(view, 7);
    Sequence seen;
    AreaRecorder recorder(view, "view", seen);

    moveMouse(point(110, 110));
    EXPECT_EQ(seen, Sequence{});
    // The view covers 120 to 200 across and 130 to 150 down on the screen. The point (130, 135) is
    // (30, 35) in the content and, less the view's origin of (20, 30), (10, 5) in the view.
    clickAt(point(130, 135), shiftKey);
    EXPECT_EQ(seen, Sequence{"view entered 7"}) << "the press came into the area";
    EXPECT_EQ(recorder.lastArea, area);
    EXPECT_EQ(recorder.lastWhere.x, 10);
    EXPECT_EQ(recorder.lastWhere.y, 5) << "in the view's own coordinates";
    EXPECT_EQ(recorder.lastModifiers, static_cast<UInt32>(shiftKey));
    moveMouse(point(170, 140));
    EXPECT_EQ(seen, Sequence{"view entered 7"}) << "moving within the area says nothing";
    // On the screen 160 is 60 down the content and 30 down the view, which is only 20 high. The
    // exit carries the place the mouse went to, not the last one inside.
    moveMouse(point(170, 160));
    EXPECT_EQ(seen, (Sequence{"view entered 7", "view exited 7"}));
    EXPECT_EQ(recorder.lastWhere.y, 30) << "where the mouse went, past the view's bottom";
}

TEST_F(TrackingAreaTest, NestedAreasAreEachEnteredAndLeavingTheInnerOneExitsOnlyIt) {
    ShownWindow window(rect(100, 100, 400, 500));
    HIViewRef outer = viewtest::addView(window.content(), CGRectMake(0, 0, 200, 200));
    HIViewRef inner = viewtest::addView(outer, CGRectMake(50, 50, 50, 50));
    newArea(outer, 1);
    newArea(inner, 2);
    Sequence seen;
    AreaRecorder outerRecorder(outer, "outer", seen);
    AreaRecorder innerRecorder(inner, "inner", seen);

    // The outer view covers 100 to 300 on the screen and the inner one 150 to 200, so this single
    // move enters both, the outer one first.
    moveMouse(point(175, 175));
    EXPECT_EQ(seen, (Sequence{"outer entered 1", "inner entered 2"}));
    seen.clear();
    moveMouse(point(110, 110));
    EXPECT_EQ(seen, Sequence{"inner exited 2"});
    seen.clear();
    moveMouse(point(350, 350));
    EXPECT_EQ(seen, Sequence{"outer exited 1"});
}

TEST_F(TrackingAreaTest, AnAreaHoldsOnlyWhatShowsOfItsViewInTheWindowUnderTheMouse) {
    ShownWindow back(rect(100, 100, 400, 500));
    HIViewRef parent = viewtest::addView(back.content(), CGRectMake(0, 0, 100, 100));
    // The view is 200 wide but its superview ends at 100, so of its 150 to 350 on the screen only
    // 150 to 200 shows.
    HIViewRef clipped = viewtest::addView(parent, CGRectMake(50, 50, 200, 20));
    newArea(clipped, 3);
    Sequence seen;
    AreaRecorder recorder(clipped, "clipped", seen);

    moveMouse(point(300, 155));
    EXPECT_EQ(seen, Sequence{}) << "past its superview's bounds the view does not show";
    moveMouse(point(160, 155));
    EXPECT_EQ(seen, Sequence{"clipped entered 3"});

    ShownWindow front(rect(120, 120, 300, 300));
    // The point is still over the visible part of the view, but the new window covers 120 to 300
    // both ways and is now the one under the mouse.
    moveMouse(point(161, 155));
    EXPECT_EQ(seen, (Sequence{"clipped entered 3", "clipped exited 3"}))
        << "another window came in front of it";
    DisposeWindow(front);
    HIViewSetVisible(clipped, false);
    moveMouse(point(160, 155));
    EXPECT_EQ(seen.size(), 2u) << "a hidden view's area holds nothing";
}

TEST_F(TrackingAreaTest, AnAreaGoesWhenDisposedOfOrWithItsViewAndNothingIsSentForIt) {
    ShownWindow window(rect(100, 100, 400, 500));
    HIViewRef view = viewtest::addView(window.content(), CGRectMake(0, 0, 100, 100));
    HIViewTrackingAreaRef disposed = newArea(view, 4);
    Sequence seen;
    AreaRecorder recorder(view, "view", seen);
    moveMouse(point(150, 150));
    ASSERT_EQ(seen, Sequence{"view entered 4"});
    // The area is disposed of while the mouse is inside it, the case in which a later move could
    // still send an exit.
    EXPECT_EQ(HIViewDisposeTrackingArea(disposed), noErr);
    moveMouse(point(350, 350));
    EXPECT_EQ(seen, Sequence{"view entered 4"}) << "no exit from an area that is gone";
    HIViewTrackingAreaID id = 99;
    EXPECT_EQ(HIViewGetTrackingAreaID(disposed, &id), paramErr);
    // A failed call leaves the caller's variable alone, so it still holds the 99 it was given.
    EXPECT_EQ(id, 99u);
    EXPECT_EQ(HIViewDisposeTrackingArea(disposed), paramErr);

    HIViewTrackingAreaRef withView = newArea(view, 5);
    DisposeControl(view);
    EXPECT_EQ(HIViewGetTrackingAreaID(withView, &id), paramErr) << "it went with its view";

    HIViewTrackingAreaRef area = nullptr;
    EXPECT_EQ(HIViewNewTrackingArea(nullptr, nullptr, 1, &area), paramErr);
    // The view is valid here, so only the shape can be the reason for the error. The value 1 is
    // not a real shape and has to be refused without being looked into.
    EXPECT_EQ(HIViewNewTrackingArea(window.content(), reinterpret_cast<HIShapeRef>(1), 1, &area),
              paramErr)
        << "this platform makes no shapes";
}

}  // namespace
