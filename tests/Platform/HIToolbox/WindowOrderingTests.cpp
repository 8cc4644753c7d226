// The window list: layers, bringing to front and sending behind, and the choice of the active
// window with its activation events, modal windows and sheets included.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/Window.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using windowtest::OwnedWindow;
using windowtest::rect;

class WindowOrderingTest : public eventtest::EventsTest {};

void watchActivation(EventRecorder& recorder, WindowRef window, const std::string& name) {
    recorder.install(GetWindowEventTarget(window), name + " activated", CallNext::Yes,
                     eventNotHandledErr, {{kEventClassWindow, kEventWindowActivated}});
    recorder.install(GetWindowEventTarget(window), name + " deactivated", CallNext::Yes,
                     eventNotHandledErr, {{kEventClassWindow, kEventWindowDeactivated}});
}

std::vector<WindowRef> visibleOrder() {
    std::vector<WindowRef> order;
    for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
        if (IsWindowVisible(window)) order.push_back(window);
    }
    return order;
}

TEST_F(WindowOrderingTest, TheFrontDocumentIsActiveAndSelectingAnotherSwapsThem) {
    OwnedWindow first, second;
    EventRecorder recorder;
    watchActivation(recorder, first, "first");
    watchActivation(recorder, second, "second");
    ShowWindow(first);
    ShowWindow(second);
    EXPECT_EQ(visibleOrder(), (std::vector<WindowRef>{second, first}));
    EXPECT_TRUE(IsWindowActive(second));
    EXPECT_FALSE(IsWindowActive(first));
    EXPECT_EQ(recorder.sequence(),
              (Sequence{"first activated", "first deactivated", "second activated"}));

    recorder.clear();
    SelectWindow(first);
    EXPECT_EQ(FrontWindow(), first.get());
    EXPECT_EQ(recorder.sequence(), (Sequence{"second deactivated", "first activated"}));
    EXPECT_TRUE(IsControlActive(HIViewGetRoot(first)));
    EXPECT_FALSE(IsControlActive(HIViewGetRoot(second)));

    recorder.clear();
    HideWindow(first);
    EXPECT_TRUE(IsWindowActive(second)) << "hiding the active window activates the next";
}

TEST_F(WindowOrderingTest, FloatingWindowsStayInFrontAndAreNeverActive) {
    OwnedWindow document;
    OwnedWindow palette(kFloatingWindowClass, kWindowStandardFloatingAttributes);
    ShowWindow(palette);
    ShowWindow(document);
    SelectWindow(document);
    EXPECT_EQ(visibleOrder(), (std::vector<WindowRef>{palette, document}));
    EXPECT_EQ(FrontNonFloatingWindow(), document.get());
    EXPECT_TRUE(IsWindowActive(document));
    EXPECT_FALSE(IsWindowActive(palette));
}

TEST_F(WindowOrderingTest, SendingBehindReordersWithinTheLayer) {
    OwnedWindow a, b, c;
    for (WindowRef window : {a.get(), b.get(), c.get()}) ShowWindow(window);
    ASSERT_EQ(visibleOrder(), (std::vector<WindowRef>{c, b, a}));
    SendBehind(c, a);
    EXPECT_EQ(visibleOrder(), (std::vector<WindowRef>{b, a, c}));
    SendBehind(b, nullptr);
    EXPECT_EQ(visibleOrder(), (std::vector<WindowRef>{a, c, b}));
    EXPECT_TRUE(IsWindowActive(a));
    EXPECT_EQ(GetFrontWindowOfClass(kDocumentWindowClass, true), a.get());
}

TEST_F(WindowOrderingTest, AModalWindowTakesActivationUntilItsStateEnds) {
    OwnedWindow document;
    OwnedWindow dialog(kMovableModalWindowClass, kWindowNoAttributes);
    ShowWindow(dialog);
    ShowWindow(document);
    SelectWindow(document);
    EXPECT_EQ(FrontWindow(), dialog.get()) << "modal windows sit above documents";
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    EXPECT_TRUE(IsWindowActive(dialog));
    EXPECT_FALSE(IsWindowActive(document));
    ASSERT_EQ(EndAppModalStateForWindow(dialog), noErr);
    HideWindow(dialog);
    EXPECT_TRUE(IsWindowActive(document));
}

TEST_F(WindowOrderingTest, AWindowDisposedOfWhileModalLeavesTheModalStateAndEndsItsLoop) {
    OwnedWindow document;
    ShowWindow(document);
    WindowRef dialog = nullptr;
    const Rect bounds = rect(300, 300, 400, 500);
    ASSERT_EQ(CreateNewWindow(kMovableModalWindowClass, kWindowNoAttributes, &bounds, &dialog),
              noErr);
    ShowWindow(dialog);
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    windowtest::Later disposal(1.0, [&] { DisposeWindow(dialog); });
    EXPECT_EQ(RunAppModalLoopForWindow(dialog), noErr) << "the loop ended with its window";
    EXPECT_TRUE(disposal.ran());
    EXPECT_TRUE(IsWindowActive(document)) << "no modal state is left";
}

TEST_F(WindowOrderingTest, ASheetComesWithItsParentAndKeepsItActive) {
    OwnedWindow parent, other;
    OwnedWindow sheet(kSheetWindowClass, kWindowNoAttributes, rect(0, 0, 100, 200));
    qvplat::Window::cast(sheet.get())->parentWindow = qvplat::Window::cast(parent.get());
    ShowWindow(parent);
    ShowWindow(other);
    ShowWindow(sheet);
    SelectWindow(parent);
    EXPECT_EQ(visibleOrder(), (std::vector<WindowRef>{sheet, parent, other}));
    EXPECT_TRUE(IsWindowActive(sheet));
    EXPECT_TRUE(IsWindowActive(parent));
    EXPECT_FALSE(IsWindowActive(other));
}

}  // namespace

namespace {

TEST_F(WindowOrderingTest, CommandsGoToTheActiveWindowAndItsKeyboardFocusAtOnce) {
    OwnedWindow first, second;
    ShowWindow(first);
    ShowWindow(second);
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(first), "first");
    recorder.install(GetWindowEventTarget(second), "second");
    const HICommand command = eventtest::makeCommand('test');
    ProcessHICommand(&command);
    SelectWindow(first);
    ProcessHICommand(&command);
    EXPECT_EQ(recorder.sequence(), (Sequence{"second", "first"}));

    HIViewRef field = viewtest::addView(windowtest::contentViewOf(first), CGRectMake(0, 0, 50, 20));
    recorder.install(GetControlEventTarget(field), "field focus", CallNext::No, noErr,
                     {{kEventClassControl, kEventControlSetFocusPart}},
                     [](EventHandlerCallRef, EventRef event) {
                         const ControlPartCode part = 1;
                         SetEventParameter(event, kEventParamControlPart, typeControlPartCode,
                                           sizeof part, &part);
                     });
    recorder.install(GetControlEventTarget(field), "field", CallNext::No, noErr);
    ASSERT_EQ(SetKeyboardFocus(first, field, kControlFocusNextPart), noErr);
    recorder.clear();
    ProcessHICommand(&command);
    ClearKeyboardFocus(first);
    ProcessHICommand(&command);
    EXPECT_EQ(recorder.sequence(), (Sequence{"field", "field focus", "first"}));
}

}  // namespace
