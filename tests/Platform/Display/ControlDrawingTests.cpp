// The standard controls as their windows draw them, compared with reference images within the
// tolerance of DrawingTestSupport.h (at most 0.5% of the pixels off by more than 24): push
// buttons (plain, default, cancel), check boxes (off, on, mixed) and static text, normal,
// pressed and disabled, in an active and an inactive window; and a push button pressed by a
// person's hand, which looks pressed while the mouse is down on it and no longer after; the
// other kinds (radio buttons, pop-up buttons, little arrows, scroll bars, edit texts, combo
// boxes, group boxes, image wells) in the same states; and text fields with the keyboard focus:
// a selection, the caret, text being composed.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Menus.h"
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

    // The window matches `<name>-active`, then, behind another, `<name>-inactive`.
    static void expectActiveAndInactive(WindowRef window, const std::string& name) {
        OwnedImage active(qvplat::windowImage(window));
        EXPECT_TRUE(matchesReference(active.get(), name + "-active"));
        ShownWindow front(rect(600, 900, 700, 1000), kModalWindowClass, kWindowNoAttributes);
        ASSERT_FALSE(IsWindowActive(window));
        OwnedImage inactive(qvplat::windowImage(window));
        EXPECT_TRUE(matchesReference(inactive.get(), name + "-inactive"));
    }

    // Check boxes and radio buttons are made alike.
    using MarkedButtonMaker = OSStatus (*)(WindowRef, const Rect*, CFStringRef, SInt32, Boolean,
                                           ControlRef*);

    static void markedButtons(WindowRef window, SInt16 top, MarkedButtonMaker make,
                              ControlPartCode part, SInt32 value, const char16_t* title) {
        for (State state : kStates) {
            Rect bounds = rect(top, left(state), top + 18, left(state) + 110);
            ControlRef button = nullptr;
            make(window, &bounds, String::constant(title), value, true, &button);
            put(button, state, part);
        }
    }

    static void checkBoxes(WindowRef window, SInt16 top, SInt32 value, const char16_t* title) {
        markedButtons(window, top, CreateCheckBoxControl, kControlCheckBoxPart, value, title);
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
    expectActiveAndInactive(sheet, "standard-controls");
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

// A picture whose top and bottom differ, so that one drawn upside down is caught: a blue band
// over a white one, with a red square in the lower left.
class TestPicture {
public:
    TestPicture() {
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        CGContextRef bitmap =
            CGBitmapContextCreate(nullptr, 32, 32, 8, 0, space,
                                  kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
        CGContextSetRGBFillColor(bitmap, 1, 1, 1, 1);
        CGContextFillRect(bitmap, CGRectMake(0, 0, 32, 32));
        CGContextSetRGBFillColor(bitmap, 0.1f, 0.3f, 0.8f, 1);
        CGContextFillRect(bitmap, CGRectMake(0, 16, 32, 16));
        CGContextSetRGBFillColor(bitmap, 0.85f, 0.1f, 0.1f, 1);
        CGContextFillRect(bitmap, CGRectMake(2, 2, 10, 10));
        image_ = CGBitmapContextCreateImage(bitmap);
        CGContextRelease(bitmap);
        CGColorSpaceRelease(space);
    }
    ~TestPicture() { CGImageRelease(image_); }
    TestPicture(const TestPicture&) = delete;
    TestPicture& operator=(const TestPicture&) = delete;

    ControlButtonContentInfo content() const {
        ControlButtonContentInfo info{};
        info.contentType = kControlContentCGImageRef;
        info.u.imageRef = image_;
        return info;
    }

private:
    CGImageRef image_ = nullptr;
};

class OtherControlsDrawingTest : public ControlDrawingTest {
protected:
    static Rect at(State state, SInt16 top, SInt16 height, SInt16 width, SInt16 offset = 0) {
        const SInt16 x = static_cast<SInt16>(left(state) + offset);
        return rect(top, x, static_cast<SInt16>(top + height), static_cast<SInt16>(x + width));
    }

    static void radios(WindowRef window, SInt16 top, SInt32 value, const char16_t* title) {
        markedButtons(window, top, CreateRadioButtonControl, kControlRadioButtonPart, value, title);
    }

    // Each holds the menu.
    static void popups(WindowRef window, SInt16 top) {
        MenuRef menu = nullptr;
        CreateNewMenu(200, 0, &menu);
        AppendMenuItemTextWithCFString(menu, String::constant(u"選択 Pick"), 0, 0, nullptr);
        AppendMenuItemTextWithCFString(menu, String::constant(u"Second"), 0, 0, nullptr);
        for (State state : kStates) {
            Rect bounds = at(state, top, 20, 110);
            ControlRef popup = nullptr;
            CreatePopupButtonControl(window, &bounds, nullptr, kControlPopupButtonNoMenuID, false,
                                     0, 0, 0, &popup);
            SetControlData(popup, kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof menu,
                           &menu);
            SetControl32BitMaximum(popup, 2);
            SetControl32BitValue(popup, 1);
            put(popup, state, kControlMenuPart);
        }
        ReleaseMenu(menu);
    }

    // Little arrows with a horizontal scroll bar beside them; pressed: the upper arrow and the
    // thumb.
    static void arrowsAndBars(WindowRef window, SInt16 top) {
        for (State state : kStates) {
            Rect bounds = at(state, top, 22, 14);
            ControlRef arrows = nullptr;
            CreateLittleArrowsControl(window, &bounds, 5, 0, 10, 1, &arrows);
            put(arrows, state, kControlUpButtonPart);
            bounds = at(state, static_cast<SInt16>(top + 4), 15, 86, 24);
            ControlRef bar = nullptr;
            CreateScrollBarControl(window, &bounds, 30, 0, 100, 50, true, nullptr, &bar);
            put(bar, state, kControlIndicatorPart);
        }
    }

    // Edit texts and combo boxes are never pressed: the middle column has a password field and
    // an empty combo box.
    static void fields(WindowRef window, SInt16 top) {
        for (State state : kStates) {
            Rect bounds = at(state, top, 22, 110);
            ControlRef field = nullptr;
            CreateEditUnicodeTextControl(
                window, &bounds,
                String::constant(state == State::Pressed ? u"secret" : u"メモ memo"),
                state == State::Pressed, nullptr, &field);
            if (state == State::Disabled) DisableControl(field);
            const HIRect frame = CGRectMake(left(state), top + 30, 110, 22);
            HIViewRef combo = nullptr;
            HIComboBoxCreate(&frame,
                             state == State::Pressed ? nullptr : String::constant(u"090-1234"),
                             nullptr, nullptr, kHIComboBoxNoAttributes, &combo);
            HIViewAddSubview(HIViewGetRoot(window), combo);
            HIViewSetVisible(combo, true);
            if (state == State::Disabled) DisableControl(combo);
        }
    }

    // Pressed: a secondary box in place of the primary one.
    static void groups(WindowRef window, SInt16 top) {
        for (State state : kStates) {
            Rect bounds = at(state, top, 56, 110);
            ControlRef box = nullptr;
            CreateGroupBoxControl(window, &bounds, String::constant(u"Group グループ"),
                                  state != State::Pressed, &box);
            if (state == State::Disabled) DisableControl(box);
        }
    }

    // Image wells with a vertical scroll bar beside them; pressed: the well and the bar's lower
    // arrow.
    static void wellsAndBars(WindowRef window, SInt16 top, const TestPicture& picture) {
        for (State state : kStates) {
            Rect bounds = at(state, top, 50, 50);
            const ControlButtonContentInfo content = picture.content();
            ControlRef well = nullptr;
            CreateImageWellControl(window, &bounds, &content, &well);
            put(well, state, kControlImageWellPart);
            bounds = at(state, top, 60, 15, 64);
            ControlRef bar = nullptr;
            CreateScrollBarControl(window, &bounds, 0, 0, 10, 10, true, nullptr, &bar);
            put(bar, state, kControlDownButtonPart);
        }
    }

    // Rows: radio buttons off, on and mixed; pop-up buttons; little arrows and scroll bars;
    // edit texts; combo boxes; group boxes; image wells and scroll bars. Columns: normal,
    // pressed, disabled.
    static void fill(WindowRef window, const TestPicture& picture) {
        radios(window, 14, kControlRadioButtonUncheckedValue, u"Radio ラジオ");
        radios(window, 38, kControlRadioButtonCheckedValue, u"On オン");
        radios(window, 62, kControlRadioButtonMixedValue, u"Mixed");
        popups(window, 88);
        arrowsAndBars(window, 116);
        fields(window, 146);
        groups(window, 208);
        wellsAndBars(window, 272, picture);
    }
};

TEST_F(OtherControlsDrawingTest, EveryOtherKindInEachStateActiveAndInactive) {
    TestPicture picture;
    ShownWindow sheet(rect(100, 100, 446, 496), kModalWindowClass, kWindowNoAttributes);
    fill(sheet, picture);
    expectActiveAndInactive(sheet, "other-controls");
}

// A scroll bar and little arrows with the keyboard focus, each in turn, ringed; in a window in
// the background, not.
TEST_F(ControlDrawingTest, FocusedScrollBarsAndLittleArrowsAreRinged) {
    ShownWindow window(rect(100, 100, 150, 260), kModalWindowClass, kWindowNoAttributes);
    Rect bounds = rect(14, 12, 29, 132);
    ControlRef bar = nullptr;
    CreateScrollBarControl(window, &bounds, 40, 0, 100, 30, true, nullptr, &bar);
    bounds = rect(10, 140, 32, 154);
    ControlRef arrows = nullptr;
    CreateLittleArrowsControl(window, &bounds, 0, 0, 10, 1, &arrows);
    SetKeyboardFocus(window, bar, kControlIndicatorPart);
    OwnedImage barFocused(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(barFocused.get(), "scroll-bar-focused"));
    SetKeyboardFocus(window, arrows, kControlUpButtonPart);
    OwnedImage arrowsFocused(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(arrowsFocused.get(), "little-arrows-focused"));

    ShownWindow front(rect(600, 900, 700, 1000), kModalWindowClass, kWindowNoAttributes);
    const std::pair<ControlRef, ControlPartCode> focusable[] = {{bar, kControlIndicatorPart},
                                                                {arrows, kControlUpButtonPart}};
    for (const auto& [focused, part] : focusable) {
        ASSERT_EQ(SetKeyboardFocus(window, focused, part), noErr);
        ControlRef focus = nullptr;
        GetKeyboardFocus(window, &focus);
        ASSERT_EQ(focus, focused);
        OwnedImage withFocus(qvplat::windowImage(window));
        ClearKeyboardFocus(window);
        OwnedImage without(qvplat::windowImage(window));
        EXPECT_EQ(qvtest::differingPixels(drawingtest::pixelsOf(withFocus.get()), without.get(), 0),
                  0)
            << "no ring in a window behind another";
    }
}

// A pop-up button made with a title width shows its title flush right in it, left of the
// button.
TEST_F(ControlDrawingTest, APopUpButtonShowsItsTitleInItsTitleWidth) {
    ShownWindow window(rect(100, 100, 140, 300), kModalWindowClass, kWindowNoAttributes);
    MenuRef menu = nullptr;
    CreateNewMenu(201, 0, &menu);
    AppendMenuItemTextWithCFString(menu, String::constant(u"三 Three"), 0, 0, nullptr);
    Rect bounds = rect(10, 10, 30, 190);
    ControlRef popup = nullptr;
    CreatePopupButtonControl(window, &bounds, String::constant(u"数 Count:"),
                             kControlPopupButtonNoMenuID, false, 70, 0, 0, &popup);
    SetControlData(popup, kControlMenuPart, kControlPopupButtonOwnedMenuRefTag, sizeof menu, &menu);
    SetControl32BitMaximum(popup, 1);
    SetControl32BitValue(popup, 1);
    OwnedImage image(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(image.get(), "popup-button-title"));
}

// A multi-line field shows its lines one below the other from its top, and a click on the second
// line puts the caret there, where it is drawn.
TEST_F(ControlDrawingTest, AMultiLineFieldShowsItsLinesAndTakesClicksOnEach) {
    ShownWindow window(rect(100, 100, 160, 276), kModalWindowClass, kWindowNoAttributes);
    Rect bounds = rect(10, 10, 52, 166);
    ControlRef field = nullptr;
    CreateEditUnicodeTextControl(window, &bounds, String::constant(u"一行目 first\rsecond 二行目"),
                                 false, nullptr, &field);
    const Point topLeft = screenCenterOf(field);
    clickAt(Point{.v = static_cast<short>(topLeft.v + 8),
                  .h = static_cast<short>(topLeft.h - 78 + 4 + 60)});
    ControlEditTextSelectionRec selection{-1, -1};
    GetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection,
                   &selection, nullptr);
    EXPECT_GT(selection.selStart, 14) << "the caret is on the second line, after its start";
    EXPECT_EQ(selection.selStart, selection.selEnd);
    OwnedImage image(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(image.get(), "text-field-multi-line"));
}

// A field and a combo box with the keyboard focus in turn: part of the field's text selected;
// then text being composed in it; then the caret in the combo box a click put there.
TEST_F(ControlDrawingTest, TextFieldsShowTheirFocusSelectionCaretAndComposedText) {
    ShownWindow window(rect(100, 100, 170, 276), kModalWindowClass, kWindowNoAttributes);
    Rect bounds = rect(10, 10, 32, 166);
    ControlRef field = nullptr;
    CreateEditUnicodeTextControl(window, &bounds, String::constant(u"電話 03-1234"), false, nullptr,
                                 &field);
    const HIRect frame = CGRectMake(10, 40, 156, 22);
    HIViewRef combo = nullptr;
    HIComboBoxCreate(&frame, String::constant(u"090"), nullptr, nullptr, kHIComboBoxNoAttributes,
                     &combo);
    HIViewAddSubview(HIViewGetRoot(window), combo);
    HIViewSetVisible(combo, true);

    SetKeyboardFocus(window, field, kControlEditTextPart);
    ControlEditTextSelectionRec selection{3, 7};
    SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection,
                   &selection);
    OwnedImage selected(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(selected.get(), "text-field-selection"));

    selection = {12, 12};
    SetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof selection,
                   &selection);
    qvplat::ScriptedInput::the().compose(u"ないせん",
                                         qvplat::ScriptedInput::Composition::Converted);
    playScript();
    OwnedImage composing(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(composing.get(), "text-field-composing"));

    clickView(combo);  // the caret goes where the click is
    OwnedImage caret(qvplat::windowImage(window));
    EXPECT_TRUE(matchesReference(caret.get(), "combo-box-caret"));
}

}  // namespace
