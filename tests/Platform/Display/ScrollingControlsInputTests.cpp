// Scroll bars and little arrows under a person's hands: the parts where the value puts them,
// arrows and pages that repeat while they are held, the thumb dragged live or set at the
// release, and little arrows that step their own value; both stepped from the keyboard once a
// program gives them the focus, which Tab passes by.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using windowtest::rect;

std::vector<ControlPartCode> actions;
void recordAction(ControlRef, ControlPartCode part) { actions.push_back(part); }

// The screen point at (x, y) of the view's own coordinates.
Point screenPointOf(HIViewRef view, CGFloat x, CGFloat y) {
    HIPoint inRoot = view->toRoot(HIPoint{x, y});
    Rect structure{};
    GetWindowBounds(HIViewGetWindow(view), kWindowStructureRgn, &structure);
    return Point{.v = static_cast<short>(structure.top + std::floor(inRoot.y)),
                 .h = static_cast<short>(structure.left + std::floor(inRoot.x))};
}

class ScrollingControlsTest : public inputtest::InputTest {
protected:
    void SetUp() override { actions.clear(); }
    void TearDown() override {
        window.reset();
        inputtest::InputTest::TearDown();
    }

    // A vertical bar 16 by 200 over 0 to 100, showing 25: arrows of 16, a track of 168 and a
    // thumb of 33.6 that travels 134.4.
    ControlRef scrollBar(Boolean live) {
        Rect bounds = rect(20, 300, 220, 316);
        ControlRef bar = nullptr;
        EXPECT_EQ(CreateScrollBarControl(window->get(), &bounds, 0, 0, 100, 25, live,
                                         NewControlActionUPP(&recordAction), &bar),
                  noErr);
        return bar;
    }

    // Holds the mouse down at the point for the time, then lets go there.
    void hold(Point where, qvplat::Nanoseconds duration) {
        qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
        input.mouseDown(where);
        input.pause(duration);
        input.mouseUp(where);
        playScript();
    }

    std::unique_ptr<inputtest::ShownWindow> window = std::make_unique<inputtest::ShownWindow>();
};

TEST_F(ScrollingControlsTest, TheScrollBarsPartsLieWhereItsValueAndViewSizePutThem) {
    ControlRef bar = scrollBar(true);
    const struct {
        const char* label;
        SInt32 value;
        CGFloat y;
        ControlPartCode part;
    } cases[] = {
        {"up arrow", 0, 5, kControlUpButtonPart},
        {"thumb at the top", 0, 30, kControlIndicatorPart},
        {"page below the thumb", 0, 60, kControlPageDownPart},
        {"page above the thumb", 100, 60, kControlPageUpPart},
        {"thumb at the bottom", 100, 170, kControlIndicatorPart},
        {"down arrow", 100, 190, kControlDownButtonPart},
    };
    for (const auto& c : cases) {
        SetControl32BitValue(bar, c.value);
        HIPoint where{8, c.y};
        ControlPartCode part = kControlNoPart;
        HIViewGetPartHit(bar, &where, &part);
        EXPECT_EQ(part, c.part) << c.label;
    }
    SetControlViewSize(bar, 0);
    SetControl32BitValue(bar, 0);
    HIPoint belowSquareThumb{8, 40};
    ControlPartCode part = kControlNoPart;
    HIViewGetPartHit(bar, &belowSquareThumb, &part);
    EXPECT_EQ(part, kControlPageDownPart) << "without a view size the thumb is 16 long";
    SetControl32BitMaximum(bar, 0);
    HIViewGetPartHit(bar, &belowSquareThumb, &part);
    EXPECT_EQ(part, kControlNoPart) << "an empty range has no thumb and no pages";
}

TEST_F(ScrollingControlsTest, ArrowsAndPagesCallTheActionOnceForAClickAndOverAndOverHeld) {
    ControlRef bar = scrollBar(true);
    SetControlCommandID(bar, 'scrl');
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window->get()), "command", eventtest::CallNext::No, noErr,
                     {eventtest::kProcessCommand});
    clickAt(screenPointOf(bar, 8, 195));
    EXPECT_EQ(actions, std::vector<ControlPartCode>{kControlDownButtonPart});
    EXPECT_EQ(GetControl32BitValue(bar), 0) << "the action scrolls, not the bar";
    EXPECT_EQ(recorder.sequence(), eventtest::Sequence{"command"}) << "the bar was hit";
    actions.clear();
    hold(screenPointOf(bar, 8, 100), 500'000'000);
    // At the press, after 0.3 s, then every 0.05 s until the release half a second in.
    EXPECT_GE(actions.size(), 4u);
    EXPECT_LE(actions.size(), 6u);
    for (ControlPartCode part : actions) EXPECT_EQ(part, kControlPageDownPart);
}

TEST_F(ScrollingControlsTest, TheThumbFollowsTheMouseLiveOrIsSetAtTheRelease) {
    for (Boolean live : {true, false}) {
        actions.clear();
        ControlRef bar = scrollBar(live);
        qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
        input.mouseDown(screenPointOf(bar, 8, 30));
        input.mouseDrag(screenPointOf(bar, 8, 30 + 67));
        input.pause(100'000'000);
        input.mouseUp(screenPointOf(bar, 8, 30 + 67));
        playScript();
        EXPECT_EQ(GetControl32BitValue(bar), 50) << (live ? "live" : "at the release");
        EXPECT_EQ(actions, live ? std::vector<ControlPartCode>{kControlIndicatorPart}
                                : std::vector<ControlPartCode>{});
        DisposeControl(bar);
    }
}

TEST_F(ScrollingControlsTest, LittleArrowsStepTheirValueByTheIncrementWithinTheirRange) {
    Rect bounds = rect(20, 20, 42, 33);
    ControlRef arrows = nullptr;
    ASSERT_EQ(CreateLittleArrowsControl(window->get(), &bounds, 5, 0, 12, 3, &arrows), noErr);
    SetControlAction(arrows, NewControlActionUPP(&recordAction));
    clickAt(screenPointOf(arrows, 6, 4));
    EXPECT_EQ(GetControl32BitValue(arrows), 8);
    clickAt(screenPointOf(arrows, 6, 18));
    EXPECT_EQ(GetControl32BitValue(arrows), 5);
    EXPECT_EQ(actions,
              (std::vector<ControlPartCode>{kControlUpButtonPart, kControlDownButtonPart}));
    hold(screenPointOf(arrows, 6, 4), 500'000'000);
    EXPECT_EQ(GetControl32BitValue(arrows), 12) << "held, it repeats up to its maximum";
    SInt32 increment = 0;
    GetControlData(arrows, 0, kControlLittleArrowsIncrementValueTag, sizeof increment, &increment,
                   nullptr);
    EXPECT_EQ(increment, 3);
}

TEST_F(ScrollingControlsTest, AFocusedScrollBarTakesTheArrowAndPageKeysAsPressesOnItsParts) {
    ControlRef bar = scrollBar(true);
    ASSERT_EQ(SetKeyboardFocus(window->get(), bar, kControlIndicatorPart), noErr);
    for (qvplat::Key key : {qvplat::kUpArrowKey, qvplat::kDownArrowKey, qvplat::kLeftArrowKey,
                            qvplat::kRightArrowKey, qvplat::kPageUpKey, qvplat::kPageDownKey}) {
        pressKey(key);
    }
    EXPECT_EQ(actions, (std::vector<ControlPartCode>{kControlUpButtonPart, kControlDownButtonPart,
                                                     kControlUpButtonPart, kControlDownButtonPart,
                                                     kControlPageUpPart, kControlPageDownPart}));
    EXPECT_EQ(GetControl32BitValue(bar), 0) << "the value is the action's to change";

    actions.clear();
    DeactivateControl(bar);
    pressKey(qvplat::kDownArrowKey);
    EXPECT_TRUE(actions.empty()) << "an inactive bar takes no keys";
}

TEST_F(ScrollingControlsTest, FocusedLittleArrowsStepWithTheUpAndDownKeys) {
    Rect bounds = rect(20, 20, 42, 33);
    ControlRef arrows = nullptr;
    ASSERT_EQ(CreateLittleArrowsControl(window->get(), &bounds, 5, 0, 12, 3, &arrows), noErr);
    SetControlAction(arrows, NewControlActionUPP(&recordAction));
    ASSERT_EQ(SetKeyboardFocus(window->get(), arrows, kControlUpButtonPart), noErr);
    pressKey(qvplat::kUpArrowKey);
    pressKey(qvplat::kUpArrowKey);
    EXPECT_EQ(GetControl32BitValue(arrows), 11);
    pressKey(qvplat::kDownArrowKey);
    EXPECT_EQ(GetControl32BitValue(arrows), 8);
    EXPECT_EQ(actions, (std::vector<ControlPartCode>{kControlUpButtonPart, kControlUpButtonPart,
                                                     kControlDownButtonPart}));
    pressKey(qvplat::kLeftArrowKey);
    EXPECT_EQ(GetControl32BitValue(arrows), 8) << "a key that stands for no part";
}

TEST_F(ScrollingControlsTest, TabPassesScrollBarsAndLittleArrowsBy) {
    ControlRef bar = scrollBar(true);
    Rect bounds = rect(20, 20, 42, 33);
    ControlRef arrows = nullptr;
    ASSERT_EQ(CreateLittleArrowsControl(window->get(), &bounds, 5, 0, 12, 3, &arrows), noErr);
    bounds = rect(60, 20, 82, 160);
    ControlRef field = nullptr;
    CreateEditUnicodeTextControl(window->get(), &bounds, CFSTR("03"), false, nullptr, &field);
    for (int tab = 0; tab < 3; ++tab) {
        pressKey(qvplat::kTabKey);
        ControlRef focus = nullptr;
        GetKeyboardFocus(window->get(), &focus);
        EXPECT_EQ(focus, field) << "after Tab " << tab + 1;
    }
    ASSERT_EQ(SetKeyboardFocus(window->get(), bar, kControlIndicatorPart), noErr);
    pressKey(qvplat::kTabKey);
    ControlRef focus = nullptr;
    GetKeyboardFocus(window->get(), &focus);
    EXPECT_EQ(focus, field) << "Tab leaves a focused bar for the next that takes it";
}

}  // namespace
