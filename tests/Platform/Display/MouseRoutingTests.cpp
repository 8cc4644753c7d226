// A person's presses on windows: the window under the point takes them, a press activates it,
// and the view under the point is tracked: highlighted while the mouse stays in its part and
// hit on a release there. A modal window keeps every press outside it from reaching anything.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Platform/Display/ScriptedInput.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::kButtonPart;
using inputtest::point;
using inputtest::RecordingButton;
using inputtest::ShownWindow;
using qvplat::ScriptedInput;
using windowtest::rect;

class MouseRoutingTest : public inputtest::InputTest {};

// The window's content starts at (100, 100) on the screen, its title bar 22 points above.
TEST_F(MouseRoutingTest, APressHighlightsThePartWhileHeldAndTheReleaseHitsIt) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    Point centre = screenCenterOf(button);
    EXPECT_EQ(centre.h, 100 + 20 + 40);
    EXPECT_EQ(centre.v, 100 + 30 + 10);

    ScriptedInput::the().mouseDown(centre);
    ScriptedInput::the().mouseUp(centre, shiftKey);
    playScript();
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
    EXPECT_EQ(button.hitModifiers(), static_cast<UInt32>(shiftKey))
        << "the hit carries the release's modifiers";
}

TEST_F(MouseRoutingTest, AReleaseOutsideThePartSendsNoHit) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    Point centre = screenCenterOf(button);
    dragMouse(centre, point(centre.h, centre.v + 40));
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0"}));
}

TEST_F(MouseRoutingTest, DraggingOutAndBackInUnhighlightsAndHighlightsAgain) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    Point centre = screenCenterOf(button);
    ScriptedInput& input = ScriptedInput::the();
    input.mouseDown(centre);
    input.mouseDrag(point(centre.h + 200, centre.v));
    input.mouseDrag(point(centre.h + 5, centre.v));
    input.mouseUp(point(centre.h + 5, centre.v));
    playScript();
    EXPECT_EQ(button.seen(),
              (Sequence{"hilite 10", "hilite 0", "hilite 10", "hilite 0", "hit 10"}));
}

TEST_F(MouseRoutingTest, ADisabledViewIsNotTracked) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    DisableControl(button);
    clickView(button);
    EXPECT_EQ(button.seen(), Sequence{});
}

TEST_F(MouseRoutingTest, AViewThatTakesTheClickIsNotTrackedFurther) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(button), "click", eventtest::CallNext::No, noErr,
                     {viewtest::control(kEventControlClick)});
    clickView(button);
    EXPECT_EQ(recorder.sequence(), Sequence{"click"});
    EXPECT_EQ(button.seen(), Sequence{}) << "no highlight and no hit";
}

TEST_F(MouseRoutingTest, AViewThatTracksItselfHasThePartItAnswersHit) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(button), "track", eventtest::CallNext::No, noErr,
                     {viewtest::control(kEventControlTrack)}, [](EventHandlerCallRef, EventRef e) {
                         ControlPartCode part = 7;
                         SetEventParameter(e, kEventParamControlPart, typeControlPartCode,
                                           sizeof part, &part);
                     });
    clickView(button);
    EXPECT_EQ(recorder.sequence(), Sequence{"track"});
    EXPECT_EQ(button.seen(), Sequence{"hit 7"}) << "no standard tracking, the handler's part hit";
}

TEST_F(MouseRoutingTest, TheHitGoesOnToTheWindowWhenTheViewLeavesIt) {
    ShownWindow window;
    HIViewRef plain = viewtest::addView(window.content(), CGRectMake(10, 10, 50, 50));
    EventRecorder recorder;
    recorder.install(
        HIObjectGetEventTarget(plain), "hit test", eventtest::CallNext::No, noErr,
        {viewtest::control(kEventControlHitTest)}, [](EventHandlerCallRef, EventRef e) {
            ControlPartCode part = kButtonPart;
            SetEventParameter(e, kEventParamControlPart, typeControlPartCode, sizeof part, &part);
        });
    recorder.install(GetWindowEventTarget(window), "window hit", eventtest::CallNext::No, noErr,
                     {viewtest::control(kEventControlHit)});
    clickView(plain);
    ASSERT_FALSE(recorder.sequence().empty());
    EXPECT_EQ(recorder.sequence().back(), "window hit");
}

TEST_F(MouseRoutingTest, APressOnAWindowBehindActivatesItAndReachesItsView) {
    ShownWindow back(rect(100, 100, 400, 500));
    ShownWindow front(rect(200, 300, 500, 700));
    ASSERT_TRUE(IsWindowActive(front));
    RecordingButton button(back.content(), CGRectMake(10, 10, 60, 20));
    clickView(button);
    EXPECT_TRUE(IsWindowActive(back));
    EXPECT_FALSE(IsWindowActive(front));
    EXPECT_EQ(FrontWindow(), back.get());
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
}

TEST_F(MouseRoutingTest, WhileAWindowIsModalPressesOutsideItReachNothing) {
    ShownWindow document(rect(100, 100, 400, 500));
    RecordingButton behind(document.content(), CGRectMake(10, 10, 60, 20));
    ShownWindow dialog(rect(500, 800, 600, 1000), kMovableModalWindowClass, kWindowNoAttributes);
    RecordingButton inside(dialog.content(), CGRectMake(10, 10, 60, 20));
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(document), "document", eventtest::CallNext::Yes,
                     eventNotHandledErr, {{kEventClassMouse, kEventMouseDown}});
    recorder.install(GetApplicationEventTarget(), "application", eventtest::CallNext::Yes,
                     eventNotHandledErr, {{kEventClassMouse, kEventMouseDown}});
    BeginAppModalStateForWindow(dialog);

    clickView(behind);
    EXPECT_EQ(recorder.sequence(), Sequence{}) << "neither the window nor the application";
    EXPECT_EQ(behind.seen(), Sequence{});
    EXPECT_TRUE(IsWindowActive(dialog));

    clickView(inside);
    EXPECT_EQ(inside.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
    EndAppModalStateForWindow(dialog);
}

TEST_F(MouseRoutingTest, AWindowShowingASheetTakesNoPressesUntilTheSheetGoes) {
    ShownWindow document(rect(100, 100, 400, 500));
    RecordingButton button(document.content(), CGRectMake(10, 200, 60, 20));
    windowtest::OwnedWindow sheet(kSheetWindowClass, kWindowNoAttributes, rect(0, 0, 100, 200));
    ASSERT_EQ(ShowSheetWindow(sheet, document), noErr);
    clickView(button);
    EXPECT_EQ(button.seen(), Sequence{});
    HideSheetWindow(sheet);
    clickView(button);
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
}

TEST_F(MouseRoutingTest, TheViewLearnsOfADoubleClickFromItsSecondClick) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    std::vector<UInt32> counts;
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(button), "click", eventtest::CallNext::Yes,
                     eventNotHandledErr, {viewtest::control(kEventControlClick)},
                     [&](EventHandlerCallRef, EventRef e) {
                         UInt32 count = 0;
                         GetEventParameter(e, kEventParamClickCount, typeUInt32, nullptr,
                                           sizeof count, nullptr, &count);
                         counts.push_back(count);
                     });
    ScriptedInput::the().click(screenCenterOf(button));
    ScriptedInput::the().click(screenCenterOf(button));
    playScript();
    EXPECT_EQ(counts, (std::vector<UInt32>{1, 2}));
    EXPECT_EQ(button.seen(),
              (Sequence{"hilite 10", "hilite 0", "hit 10", "hilite 10", "hilite 0", "hit 10"}));
}

TEST_F(MouseRoutingTest, TheWindowGetsTheLocationInItsRootAndItself) {
    ShownWindow window(rect(100, 100, 400, 500));
    HIPoint inRoot{-1, -1};
    WindowRef seenWindow = nullptr;
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "down", eventtest::CallNext::No, noErr,
                     {{kEventClassMouse, kEventMouseDown}}, [&](EventHandlerCallRef, EventRef e) {
                         GetEventParameter(e, kEventParamWindowMouseLocation, typeHIPoint, nullptr,
                                           sizeof inRoot, nullptr, &inRoot);
                         GetEventParameter(e, kEventParamWindowRef, typeWindowRef, nullptr,
                                           sizeof(WindowRef), nullptr, &seenWindow);
                     });
    clickAt(point(150, 90));
    EXPECT_EQ(recorder.sequence(), Sequence{"down"});
    EXPECT_EQ(seenWindow, window.get());
    EXPECT_EQ(inRoot.x, 50);
    EXPECT_EQ(inRoot.y, 12) << "the root covers the title bar, 22 points above the content";
}

// The wheel scrolls what is under the mouse: the deepest view there, then its superviews, the
// window and the application, unless one of them takes it.
TEST_F(MouseRoutingTest, TheWheelGoesToTheViewUnderTheMouseAndUpToTheWindow) {
    ShownWindow window(rect(100, 100, 400, 500));
    HIViewRef outer = viewtest::addView(window.content(), CGRectMake(10, 10, 200, 200));
    HIViewRef inner = viewtest::addView(outer, CGRectMake(20, 20, 50, 50));
    const EventTypeSpec wheel{kEventClassMouse, kEventMouseWheelMoved};
    struct Seen {
        EventMouseWheelAxis axis = 99;
        SInt32 delta = 0;
        Point where{-1, -1};
    } seen;
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(inner), "inner", eventtest::CallNext::Yes,
                     eventNotHandledErr, {wheel}, [&seen](EventHandlerCallRef, EventRef e) {
                         GetEventParameter(e, kEventParamMouseWheelAxis, typeMouseWheelAxis,
                                           nullptr, sizeof seen.axis, nullptr, &seen.axis);
                         GetEventParameter(e, kEventParamMouseWheelDelta, typeSInt32, nullptr,
                                           sizeof seen.delta, nullptr, &seen.delta);
                         GetEventParameter(e, kEventParamMouseLocation, typeQDPoint, nullptr,
                                           sizeof seen.where, nullptr, &seen.where);
                     });
    for (auto [target, label] : {std::pair{HIObjectGetEventTarget(outer), "outer"},
                                 std::pair{HIObjectGetEventTarget(window.content()), "content"},
                                 std::pair{GetWindowEventTarget(window), "window"},
                                 std::pair{GetApplicationEventTarget(), "application"}}) {
        recorder.install(target, label, eventtest::CallNext::Yes, eventNotHandledErr, {wheel});
    }

    ScriptedInput::the().scrollWheel(point(135, 135), kEventMouseWheelAxisX, -3);
    playScript();
    EXPECT_EQ(recorder.sequence(),
              (Sequence{"inner", "outer", "content", "window", "application"}));
    EXPECT_EQ(seen.axis, kEventMouseWheelAxisX);
    EXPECT_EQ(seen.delta, -3);
    EXPECT_EQ(seen.where.h, 135) << "on the screen";
    EXPECT_EQ(seen.where.v, 135);

    recorder.clear();
    ScriptedInput::the().scrollWheel(point(300, 90), kEventMouseWheelAxisY, 1);
    playScript();
    EXPECT_EQ(recorder.sequence(), (Sequence{"window", "application"}))
        << "over the title bar only the window's frame is under the mouse";
}

TEST_F(MouseRoutingTest, AViewThatTakesTheWheelKeepsItFromTheWindow) {
    ShownWindow window(rect(100, 100, 400, 500));
    HIViewRef view = viewtest::addView(window.content(), CGRectMake(10, 10, 200, 200));
    const EventTypeSpec wheel{kEventClassMouse, kEventMouseWheelMoved};
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(view), "view", eventtest::CallNext::No, noErr, {wheel});
    recorder.install(GetWindowEventTarget(window), "window", eventtest::CallNext::Yes,
                     eventNotHandledErr, {wheel});
    ScriptedInput::the().scrollWheel(point(150, 150), kEventMouseWheelAxisY, 2);
    playScript();
    EXPECT_EQ(recorder.sequence(), Sequence{"view"});
}

}  // namespace
