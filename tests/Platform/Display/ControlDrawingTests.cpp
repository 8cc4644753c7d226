// The standard controls as their windows draw them, compared with reference images within the
// tolerance of DrawingTestSupport.h (at most 0.5% of the pixels off by more than 24): push
// buttons (plain, default, cancel), check boxes (off, on, mixed) and static text, normal,
// pressed and disabled, in an active and an inactive window; and a push button pressed by a
// person's hand, which looks pressed while the mouse is down on it and no longer after; and
// scroll bars with their arrows, track and thumb where the value and view size put it; and
// pop-up buttons showing their chosen items.

#include <gtest/gtest.h>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Support/Platform/Display/DrawingTestSupport.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using drawingtest::matchesReference;
using drawingtest::OwnedImage;
using inputtest::ShownWindow;
using qvplat::String;
using windowtest::rect;

enum class State { Normal, Pressed, Disabled };

constexpr State kStates[] = {State::Normal, State::Pressed, State::Disabled};

class ControlDrawingTest : public inputtest::InputTest {
protected:
    static SInt16 left(State state) {
        return static_cast<SInt16>(16 + 124 * static_cast<int>(state));
    }

    static void put(ControlRef control, State state, ControlPartCode part) {
        if (state == State::Pressed) HiliteControl(control, part);
        if (state == State::Disabled) DisableControl(control);
    }

    static void pushButtons(WindowRef window, SInt16 top, OSType role, const char16_t* title) {
        for (State state : kStates) {
            Rect bounds = rect(top, left(state), top + 20, left(state) + 100);
            ControlRef button = nullptr;
            CreatePushButtonControl(window, &bounds, String::constant(title), &button);
            if (role != 0) {
                Boolean on = true;
                SetControlData(button, kControlEntireControl, role, sizeof on, &on);
            }
            put(button, state, kControlButtonPart);
        }
    }

    static void checkBoxes(WindowRef window, SInt16 top, SInt32 value, const char16_t* title) {
        for (State state : kStates) {
            Rect bounds = rect(top, left(state), top + 18, left(state) + 110);
            ControlRef box = nullptr;
            CreateCheckBoxControl(window, &bounds, String::constant(title), value, true, &box);
            put(box, state, kControlCheckBoxPart);
        }
    }

    static void texts(WindowRef window, SInt16 top, const ControlFontStyleRec* style) {
        for (State state : {State::Normal, State::Disabled}) {
            Rect bounds = rect(top, left(state), top + 20, left(state) + 118);
            ControlRef text = nullptr;
            CreateStaticTextControl(window, &bounds, String::constant(u"Static テキスト"), style,
                                    &text);
            put(text, state, kControlNoPart);
        }
    }

    // Rows: push buttons plain, default and cancel; check boxes off, on and mixed; static
    // text plain and bold. Columns: normal, pressed, disabled.
    static void fill(WindowRef window) {
        pushButtons(window, 14, 0, u"OK");
        pushButtons(window, 44, kControlPushButtonDefaultTag, u"既定 Default");
        pushButtons(window, 74, kControlPushButtonCancelTag, u"Cancel");
        checkBoxes(window, 106, kControlCheckBoxUncheckedValue, u"Off オフ");
        checkBoxes(window, 130, kControlCheckBoxCheckedValue, u"On オン");
        checkBoxes(window, 154, kControlCheckBoxMixedValue, u"Mixed");
        texts(window, 184, nullptr);
        ControlFontStyleRec bold{};
        bold.flags = kControlUseFaceMask | kControlUseSizeMask;
        bold.style = 1;
        bold.size = 11;
        texts(window, 208, &bold);
    }
};

TEST_F(ControlDrawingTest, TheStandardControlsInEachStateActiveAndInactive) {
    ShownWindow sheet(rect(100, 100, 340, 496), kModalWindowClass, kWindowNoAttributes);
    fill(sheet);
    OwnedImage active(qvplat::windowImage(sheet));
    EXPECT_TRUE(matchesReference(active.get(), "standard-controls-active"));

    ShownWindow front(rect(600, 900, 700, 1000), kModalWindowClass, kWindowNoAttributes);
    ASSERT_FALSE(IsWindowActive(sheet));
    OwnedImage inactive(qvplat::windowImage(sheet));
    EXPECT_TRUE(matchesReference(inactive.get(), "standard-controls-inactive"));
}

TEST_F(ControlDrawingTest, APushButtonLooksPressedWhileAPersonHoldsItDown) {
    ShownWindow window(rect(100, 100, 160, 300));
    Rect bounds = rect(20, 50, 40, 150);
    ControlRef button = nullptr;
    CreatePushButtonControl(window, &bounds, String::constant(u"押す Push"), &button);
    SetWindowDefaultButton(window, button);
    qvplat::ScriptedInput::the().click(screenCenterOf(button));
    OwnedImage during(drawingtest::imageDuringScript(window, 0.025));
    ASSERT_TRUE(during.get());
    const int title = 22;
    OwnedImage pressed(drawingtest::cropped(during.get(), 44, title + 14, 112, 32));
    EXPECT_TRUE(matchesReference(pressed.get(), "push-button-pressed"));

    OwnedImage after(qvplat::windowImage(window));
    OwnedImage released(drawingtest::cropped(after.get(), 44, title + 14, 112, 32));
    EXPECT_GT(qvtest::differingPixels(drawingtest::pixelsOf(released.get()), pressed.get(),
                                      drawingtest::kImageTolerance.shade),
              100)
        << "the pressed look goes with the release";
}

TEST_F(ControlDrawingTest, AScrollBarDrawsItsThumbWhereItsValueAndViewSizePutIt) {
    ShownWindow window(rect(100, 100, 260, 300), kModalWindowClass, kWindowNoAttributes);
    struct Bar {
        Rect bounds;
        SInt32 value;
        SInt32 maximum;
        SInt32 viewSize;
    };
    const Bar bars[] = {
        {rect(10, 10, 150, 25), 0, 100, 50},     // at the top, a third of the track
        {rect(10, 40, 150, 55), 100, 100, 300},  // at the bottom, three quarters
        {rect(10, 70, 150, 85), 0, 0, 100},      // nothing to scroll: no thumb
        {rect(10, 100, 25, 190), 50, 100, 0},    // across, in the middle
    };
    for (const Bar& bar : bars) {
        ControlRef control = nullptr;
        ASSERT_EQ(CreateScrollBarControl(window, &bar.bounds, bar.value, 0, bar.maximum,
                                         bar.viewSize, true, nullptr, &control),
                  noErr);
    }
    OwnedImage drawn(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(drawn.get(), "scroll-bars"));
}

TEST_F(ControlDrawingTest, APopupButtonShowsItsChosenItemActiveAndDisabled) {
    ShownWindow window(rect(100, 100, 160, 420), kModalWindowClass, kWindowNoAttributes);
    ControlRef popups[2] = {};
    for (int i = 0; i < 2; ++i) {
        MenuRef menu = nullptr;
        CreateNewMenu(0, 0, &menu);
        for (const char16_t* text : {u"docomo", u"ソフトバンク SoftBank"}) {
            AppendMenuItemTextWithCFString(menu, String::constant(text), 0, 0, nullptr);
        }
        Rect bounds =
            rect(16, static_cast<SInt16>(16 + 150 * i), 36, static_cast<SInt16>(156 + 150 * i));
        CreatePopupButtonControl(window, &bounds, nullptr, kControlPopupButtonNoMenuID, false, 0, 0,
                                 0, &popups[i]);
        SetControlData(popups[i], kControlMenuPart, kControlPopupButtonOwnedMenuRefTag, sizeof menu,
                       &menu);
        SetControl32BitMaximum(popups[i], 2);
        SetControl32BitValue(popups[i], 2);
    }
    DisableControl(popups[1]);
    OwnedImage image(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(image.get(), "popup-buttons"));
}

}  // namespace
