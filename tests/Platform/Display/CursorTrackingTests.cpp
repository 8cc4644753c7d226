// The cursor following the mouse: the active window's content chooses it, view by view, and
// everywhere else it is the arrow.

#include <gtest/gtest.h>

#include "Platform/Graphics/ThemeCursor.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::point;
using inputtest::ShownWindow;
using windowtest::rect;

class CursorTrackingTest : public inputtest::InputTest {
protected:
    void SetUp() override { SetThemeCursor(kThemeWatchCursor); }
    static ThemeCursor cursor() { return qvplat::currentThemeCursor(); }
};

// A view that asks for the I-beam, as a text field does.
class TextLikeView {
public:
    TextLikeView(HIViewRef parent, HIRect frame) : view_(viewtest::addView(parent, frame)) {
        static constexpr EventTypeSpec kSetCursor{kEventClassControl, kEventControlSetCursor};
        InstallEventHandler(HIObjectGetEventTarget(view_), &handle, 1, &kSetCursor, this, nullptr);
    }
    HIPoint lastLocation{-1, -1};

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<TextLikeView*>(userData);
        GetEventParameter(event, kEventParamMouseLocation, typeHIPoint, nullptr,
                          sizeof self->lastLocation, nullptr, &self->lastLocation);
        SetThemeCursor(kThemeIBeamCursor);
        return noErr;
    }
    HIViewRef view_;
};

TEST_F(CursorTrackingTest, TheViewUnderTheMouseChoosesElseTheArrow) {
    ShownWindow window(rect(100, 100, 400, 500));
    TextLikeView field(windowtest::contentViewOf(window), CGRectMake(20, 30, 100, 20));
    moveMouse(point(150, 140));
    EXPECT_EQ(cursor(), ThemeCursor{kThemeIBeamCursor});
    EXPECT_EQ(field.lastLocation.x, 30);
    EXPECT_EQ(field.lastLocation.y, 10) << "in the view's own coordinates";
    moveMouse(point(300, 300));
    EXPECT_EQ(cursor(), ThemeCursor{kThemeArrowCursor}) << "no view asks: the standard arrow";
    moveMouse(point(150, 140));
    moveMouse(point(150, 90));
    EXPECT_EQ(cursor(), ThemeCursor{kThemeArrowCursor}) << "the title bar is no content";
    moveMouse(point(150, 140));
    moveMouse(point(800, 600));
    EXPECT_EQ(cursor(), ThemeCursor{kThemeArrowCursor}) << "the desktop";
}

TEST_F(CursorTrackingTest, TheWindowHearsOfTheMouseAsAScreenPointAndMayChooseItself) {
    ShownWindow window(rect(100, 100, 400, 500));
    Point heard{};
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "cursor", CallNext::No, noErr,
                     {{kEventClassWindow, kEventWindowCursorChange}},
                     [&](EventHandlerCallRef, EventRef event) {
                         GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr,
                                           sizeof heard, nullptr, &heard);
                         SetThemeCursor(kThemeCrossCursor);
                     });
    moveMouse(point(250, 200));
    EXPECT_EQ(recorder.sequence(), Sequence{"cursor"});
    EXPECT_EQ(heard.h, 250);
    EXPECT_EQ(heard.v, 200);
    EXPECT_EQ(cursor(), ThemeCursor{kThemeCrossCursor});
}

TEST_F(CursorTrackingTest, AnInactiveWindowIsNotAsked) {
    ShownWindow back(rect(100, 100, 400, 500));
    ShownWindow front(rect(100, 600, 400, 900));
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(back), "back", CallNext::No, noErr,
                     {{kEventClassWindow, kEventWindowCursorChange}});
    moveMouse(point(250, 200));
    EXPECT_EQ(recorder.sequence(), Sequence{}) << "the front window is the active one";
    EXPECT_EQ(cursor(), ThemeCursor{kThemeArrowCursor});
    SelectWindow(back);
    moveMouse(point(250, 210));
    EXPECT_EQ(recorder.sequence(), Sequence{"back"});
}

}  // namespace
