// The standard handlers a person's input relies on: the application's, which routes input to
// the menus and the window under the mouse once RunApplicationEventLoop or
// InstallStandardEventHandler installs it, and the window's, which tracks the views pressed in
// it and turns keys into text only with kWindowStandardHandlerAttribute or once installed.

#include <gtest/gtest.h>

#include "Platform/Display/ScriptedInput.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::RecordingButton;
using inputtest::ShownWindow;
using qvplat::ScriptedInput;
using windowtest::rect;

// No running application here: each test installs what it checks.
class StandardHandlerTest : public eventtest::EventsTest {};

constexpr EventTypeSpec kMouseDown{kEventClassMouse, kEventMouseDown};

TEST_F(StandardHandlerTest, WithoutTheApplicationsHandlerAClickGoesToTheApplicationOnly) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "window", CallNext::Yes, eventNotHandledErr,
                     {kMouseDown});
    recorder.install(GetApplicationEventTarget(), "application", CallNext::Yes, eventNotHandledErr,
                     {kMouseDown});
    clickView(button);
    EXPECT_EQ(recorder.sequence(), Sequence{"application"}) << "nobody routed it to the window";
    EXPECT_EQ(button.seen(), Sequence{});

    recorder.clear();
    ASSERT_EQ(InstallStandardEventHandler(GetApplicationEventTarget()), noErr);
    clickView(button);
    EXPECT_EQ(recorder.sequence(), Sequence{"window"}) << "the window's standard handler takes it";
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
    qvplat::ApplicationTarget::the().removeStandardHandler();
}

TEST_F(StandardHandlerTest, RunningTheApplicationLoopInstallsTheApplicationsHandler) {
    ShownWindow window;
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(button), "hit", CallNext::Yes, eventNotHandledErr,
                     {viewtest::control(kEventControlHit)},
                     [](EventHandlerCallRef, EventRef) { QuitApplicationEventLoop(); });
    ScriptedInput::the().click(screenCenterOf(button));
    RunApplicationEventLoop();
    EXPECT_EQ(recorder.sequence(), Sequence{"hit"}) << "the click reached the button";
    EXPECT_TRUE(qvplat::ApplicationTarget::the().hasStandardHandler())
        << "the loop's end does not take it away";
    qvplat::ApplicationTarget::the().removeStandardHandler();
}

class WindowStandardHandlerTest : public StandardHandlerTest {
    RunningApplication application_;
};

// Made without the standard window handler, unlike the windows of the other input tests.
class PlainWindow : public windowtest::OwnedWindow {
public:
    PlainWindow() : OwnedWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes) {
        ShowWindow(get());
    }
};

TEST_F(WindowStandardHandlerTest, WithoutItAWindowsOwnHandlersGetItsInputAndNothingMoreHappens) {
    PlainWindow window;
    RecordingButton button(windowtest::contentViewOf(window), CGRectMake(20, 30, 80, 20));
    button.takesFocus = true;
    ASSERT_EQ(SetKeyboardFocus(window, button, kControlFocusNextPart), noErr);
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "window", CallNext::Yes, eventNotHandledErr,
                     {kMouseDown, {kEventClassKeyboard, kEventRawKeyDown}});
    const Rect before = windowtest::boundsOf(window, kWindowStructureRgn);

    clickView(button);
    dragMouse(Point{.v = static_cast<short>(before.top + 5), .h = 300},
              Point{.v = static_cast<short>(before.top + 105), .h = 400});
    typeKeys(u"a");
    EXPECT_EQ(recorder.sequence(), (Sequence{"window", "window", "window"}));
    EXPECT_EQ(button.seen(), Sequence{}) << "no tracking, no hit and no text input";
    EXPECT_EQ(windowtest::boundsOf(window, kWindowStructureRgn), before)
        << "nothing moves the window by its title bar";

    ASSERT_EQ(InstallStandardEventHandler(GetWindowEventTarget(window)), noErr);
    button.clear();
    clickView(button);
    typeKeys(u"a");
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10", "text a"}));
}

}  // namespace
