// A window's make-up: its class's title bar, the root view over the structure with the
// content view and the window buttons, titles, properties, and disposal.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using windowtest::boundsOf;
using windowtest::contentViewOf;
using windowtest::OwnedWindow;
using windowtest::rect;

class WindowModelTest : public eventtest::EventsTest {};

struct FrameCase {
    const char* label;
    WindowClass windowClass;
    WindowAttributes attributes;
    SInt16 titleBar;
    std::vector<SInt32> buttons;  // window button IDs, front first
};
using qvtest::PrintTo;

class WindowFrameTest : public WindowModelTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(WindowFrameTest, StructureHoldsTheTitleBarAndTheRootTheButtonsAboveTheContentView) {
    const FrameCase& c = GetParam();
    OwnedWindow window(c.windowClass, c.attributes, rect(100, 50, 400, 450));
    EXPECT_EQ(boundsOf(window, kWindowContentRgn), rect(100, 50, 400, 450));
    EXPECT_EQ(boundsOf(window, kWindowStructureRgn), rect(100 - c.titleBar, 50, 400, 450));

    HIViewRef root = HIViewGetRoot(window);
    HIRect frame{};
    HIViewGetFrame(root, &frame);
    EXPECT_EQ(frame.size.width, 400);
    EXPECT_EQ(frame.size.height, 300 + c.titleBar);
    HIViewRef content = contentViewOf(window);
    ASSERT_NE(content, nullptr);
    HIViewGetFrame(content, &frame);
    EXPECT_EQ(frame.origin.y, c.titleBar);
    EXPECT_EQ(frame.size.height, 300);
    EXPECT_EQ(HIViewGetWindow(content), window.get());
    EXPECT_TRUE(HIViewIsVisible(content));

    std::vector<SInt32> buttons;
    for (HIViewRef view = HIViewGetFirstSubview(root); view; view = HIViewGetNextView(view)) {
        ControlKind kind{};
        GetControlKind(view, &kind);
        ControlID id{};
        GetControlID(view, &id);
        if (kind.kind == kControlKindWindowButton) buttons.push_back(id.id);
    }
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, c.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, WindowFrameTest,
    testing::Values(FrameCase{"document with every button",
                              kDocumentWindowClass,
                              kWindowStandardDocumentAttributes,
                              22,
                              {2, 3, 4}},
                    FrameCase{"document with a close box only",
                              kDocumentWindowClass,
                              kWindowCloseBoxAttribute,
                              22,
                              {2}},
                    FrameCase{"utility", kUtilityWindowClass, kWindowCloseBoxAttribute, 16, {2}},
                    FrameCase{"plain, no title bar so no buttons",
                              kPlainWindowClass,
                              kWindowCloseBoxAttribute,
                              0,
                              {}},
                    FrameCase{"sheet", kSheetWindowClass, kWindowNoAttributes, 0, {}},
                    FrameCase{
                        "movable alert", kMovableAlertWindowClass, kWindowNoAttributes, 22, {}}));

TEST_F(WindowModelTest, RegionsOfTheFrameLieInTheStructureAndMissingOnesAreRefused) {
    OwnedWindow window(kDocumentWindowClass, kWindowStandardDocumentAttributes,
                       rect(100, 100, 400, 500));
    EXPECT_EQ(boundsOf(window, kWindowTitleBarRgn), rect(78, 100, 100, 500));
    EXPECT_EQ(boundsOf(window, kWindowDragRgn), rect(78, 100, 100, 500));
    EXPECT_EQ(boundsOf(window, kWindowGrowRgn), rect(385, 485, 400, 500));
    const Rect close = boundsOf(window, kWindowCloseBoxRgn);
    EXPECT_GE(close.top, 78);
    EXPECT_LE(close.bottom, 100);

    OwnedWindow plain(kPlainWindowClass, kWindowNoAttributes);
    Rect untouched = rect(1, 2, 3, 4);
    EXPECT_EQ(GetWindowBounds(plain, kWindowTitleBarRgn, &untouched), errWindowRegionCodeInvalid);
    EXPECT_EQ(GetWindowBounds(plain, kWindowGrowRgn, &untouched), errWindowRegionCodeInvalid);
    EXPECT_EQ(GetWindowBounds(plain, 99, &untouched), errWindowRegionCodeInvalid);
    EXPECT_EQ(untouched, rect(1, 2, 3, 4));
}

TEST_F(WindowModelTest, CreationRefusesUnknownClassesAndEmptyBounds) {
    WindowRef window = nullptr;
    const Rect good = rect(0, 0, 10, 10);
    const Rect empty = rect(10, 10, 10, 20);
    EXPECT_EQ(CreateNewWindow(7, 0, &good, &window), paramErr);
    EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &empty, &window), paramErr);
    EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, nullptr, &window), paramErr);
    EXPECT_EQ(window, nullptr);
}

TEST_F(WindowModelTest, TitlesAndCallerValuesAreKept) {
    OwnedWindow window;
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyWindowTitleAsCFString(window, &title), noErr);
    EXPECT_EQ(CFStringGetLength(title), 0);
    CFRelease(title);

    ASSERT_EQ(SetWindowTitleWithCFString(window, CFSTR("メモ")), noErr);
    ASSERT_EQ(CopyWindowTitleAsCFString(window, &title), noErr);
    EXPECT_EQ(CFStringCompare(title, CFSTR("メモ"), 0), kCFCompareEqualTo);
    CFRelease(title);

    int value = 0;
    SetWRefCon(window, &value);
    EXPECT_EQ(GetWRefCon(window), &value);
}

TEST_F(WindowModelTest, PropertiesAreKeptByCreatorAndTag) {
    OwnedWindow window;
    const UInt32 stored = 0x01020304;
    ASSERT_EQ(SetWindowProperty(window, 'QVtl', 'objc', sizeof stored, &stored), noErr);
    UInt32 read = 0;
    ByteCount size = 0;
    EXPECT_EQ(GetWindowProperty(window, 'QVtl', 'objc', sizeof read, &size, &read), noErr);
    EXPECT_EQ(read, stored);
    EXPECT_EQ(size, sizeof stored);
    UInt16 tooSmall = 0;
    EXPECT_EQ(GetWindowProperty(window, 'QVtl', 'objc', sizeof tooSmall, nullptr, &tooSmall),
              errDataSizeMismatch);
    EXPECT_EQ(GetWindowProperty(window, 'QVtl', 'othr', sizeof read, nullptr, &read),
              errWindowPropertyNotFound);
    EXPECT_EQ(SetWindowProperty(window, 0, 'objc', sizeof stored, &stored),
              errInvalidWindowProperty);
    EXPECT_EQ(RemoveWindowProperty(window, 'QVtl', 'objc'), noErr);
    EXPECT_EQ(GetWindowPropertySize(window, 'QVtl', 'objc', &size), errWindowPropertyNotFound);
}

TEST_F(WindowModelTest, ViewEventsGoOnToTheWindowAndTheApplication) {
    OwnedWindow window;
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "window", CallNext::Yes);
    recorder.install(GetApplicationEventTarget(), "application");
    EventRef event = eventtest::createCommandEvent('test');
    SendEventToEventTarget(event, GetControlEventTarget(contentViewOf(window)));
    ReleaseEvent(event);
    EXPECT_EQ(recorder.sequence(), (Sequence{"window", "application"}));
}

TEST_F(WindowModelTest, DisposingHidesAndClosesTheWindowAndFreesItsViews) {
    const std::size_t before = qvplat::Object::liveCount();
    WindowRef window = nullptr;
    const Rect content = rect(100, 100, 200, 200);
    ASSERT_EQ(
        CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &window),
        noErr);
    ShowWindow(window);
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "hidden", CallNext::Yes, eventNotHandledErr,
                     {{kEventClassWindow, kEventWindowHidden}});
    recorder.install(GetWindowEventTarget(window), "closed", CallNext::Yes, eventNotHandledErr,
                     {{kEventClassWindow, kEventWindowClosed}});
    DisposeWindow(window);
    EXPECT_EQ(recorder.sequence(), (Sequence{"hidden", "closed"}));
    EXPECT_FALSE(IsValidWindowPtr(window));
    EXPECT_EQ(GetWindowEventTarget(window), nullptr);
    EXPECT_EQ(qvplat::Object::liveCount(), before);
}

// Closing, collapsing and zooming are the standard window handler's, which a window has with
// kWindowStandardHandlerAttribute or once InstallStandardEventHandler installs it.
TEST_F(WindowModelTest, OnlyTheStandardHandlerClosesCollapsesAndZoomsOnRequest) {
    enum class Standard { None, Attribute, Installed };
    struct Request {
        const char* label;
        UInt32 kind;
        bool (*done)(WindowRef window);
    };
    const Request requests[] = {
        {"close", kEventWindowClose, [](WindowRef w) { return !IsValidWindowPtr(w); }},
        {"collapse", kEventWindowCollapse, [](WindowRef w) { return bool(IsWindowCollapsed(w)); }},
        {"zoom", kEventWindowZoom,
         [](WindowRef w) { return !(boundsOf(w, kWindowContentRgn) == rect(100, 100, 200, 200)); }},
    };
    for (const Request& request : requests) {
        for (Standard standard : {Standard::None, Standard::Attribute, Standard::Installed}) {
            SCOPED_TRACE(request.label);
            SCOPED_TRACE(standard == Standard::None        ? "without the standard handler"
                         : standard == Standard::Attribute ? "with the attribute"
                                                           : "installed");
            WindowRef window = nullptr;
            const Rect content = rect(100, 100, 200, 200);
            const WindowAttributes attributes =
                kWindowStandardDocumentAttributes |
                (standard == Standard::Attribute ? WindowAttributes{kWindowStandardHandlerAttribute}
                                                 : WindowAttributes{0});
            ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, attributes, &content, &window), noErr);
            ShowWindow(window);
            if (standard == Standard::Installed) {
                ASSERT_EQ(InstallStandardEventHandler(GetWindowEventTarget(window)), noErr);
                WindowAttributes now = 0;
                GetWindowAttributes(window, &now);
                EXPECT_TRUE(now & kWindowStandardHandlerAttribute) << "installing sets it";
            }
            eventtest::ScopedEvent event(kEventClassWindow, request.kind);
            const OSStatus status =
                SendEventToEventTarget(event.get(), GetWindowEventTarget(window));
            const bool handled = standard != Standard::None;
            EXPECT_EQ(status, handled ? noErr : eventNotHandledErr);
            EXPECT_EQ(request.done(window), handled);
            DisposeWindow(window);
        }
    }
}

TEST_F(WindowModelTest, InstallingAStandardHandlerNeedsATarget) {
    EXPECT_EQ(InstallStandardEventHandler(nullptr), paramErr);
}

}  // namespace
