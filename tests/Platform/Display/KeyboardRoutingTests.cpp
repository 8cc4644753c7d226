// A person's keys: Return and Enter press the default button, Escape and Command-period the
// cancel button, Tab moves the keyboard focus, other keys arrive at the focus as text input,
// and keys with the command key choose the menu item that has them first.

#include <gtest/gtest.h>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::RecordingButton;
using inputtest::ShownWindow;
using qvplat::Key;

class KeyboardRoutingTest : public menutest::MenusTest {
    RunningApplication application_;
};

const Sequence kPressed{"hilite 10", "hilite 0", "hit 10"};

struct ButtonKeyCase {
    const char* label;
    Key key;
    UInt32 modifiers;
    bool cancel;  // the cancel button, else the default one
};
using qvtest::PrintTo;

class ButtonKeyTest : public KeyboardRoutingTest,
                      public testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(ButtonKeyTest, TheKeyPressesItsButtonAndNotTheOther) {
    const ButtonKeyCase& c = GetParam();
    ShownWindow window;
    RecordingButton ok(window.content(), CGRectMake(200, 250, 80, 20));
    RecordingButton cancel(window.content(), CGRectMake(100, 250, 80, 20));
    SetWindowDefaultButton(window, ok);
    SetWindowCancelButton(window, cancel);
    pressKey(c.key, c.modifiers);
    EXPECT_EQ((c.cancel ? cancel : ok).seen(), kPressed);
    EXPECT_EQ((c.cancel ? ok : cancel).seen(), Sequence{});
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         testing::Values(ButtonKeyCase{"Return", qvplat::kReturnKey, 0, false},
                                         ButtonKeyCase{"Enter", qvplat::kEnterKey, 0, false},
                                         ButtonKeyCase{"Escape", qvplat::kEscapeKey, 0, true},
                                         ButtonKeyCase{"Command-period", qvplat::kPeriodKey, cmdKey,
                                                       true}));

TEST_F(KeyboardRoutingTest, ADisabledDefaultButtonIsNotPressedAndReturnBecomesText) {
    ShownWindow window;
    RecordingButton ok(window.content(), CGRectMake(200, 250, 80, 20));
    RecordingButton field(window.content(), CGRectMake(10, 10, 200, 20));
    field.takesFocus = true;
    SetWindowDefaultButton(window, ok);
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    DisableControl(ok);
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(ok.seen(), Sequence{});
    EXPECT_EQ(field.seen(), Sequence{"text \r"});
}

TEST_F(KeyboardRoutingTest, ADefaultButtonTakenOutOfTheWindowAndReleasedIsNotPressed) {
    ShownWindow window;
    RecordingButton field(window.content(), CGRectMake(10, 10, 200, 20));
    field.takesFocus = true;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    HIViewRef gone = viewtest::addView(window.content(), CGRectMake(200, 250, 80, 20));
    SetWindowDefaultButton(window, gone);
    HIViewRemoveFromSuperview(gone);
    CFRelease(gone);
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(field.seen(), Sequence{"text \r"}) << "Return went on as text";
}

TEST_F(KeyboardRoutingTest, TabMovesTheFocusOnAndShiftTabBack) {
    ShownWindow window;
    RecordingButton first(window.content(), CGRectMake(10, 10, 100, 20));
    RecordingButton second(window.content(), CGRectMake(10, 40, 100, 20));
    first.takesFocus = second.takesFocus = true;
    auto focus = [&] {
        ControlRef focused = nullptr;
        GetKeyboardFocus(window, &focused);
        return focused;
    };
    pressKey(qvplat::kTabKey);
    EXPECT_EQ(focus(), first.get());
    pressKey(qvplat::kTabKey);
    EXPECT_EQ(focus(), second.get());
    pressKey(qvplat::kTabKey, shiftKey);
    EXPECT_EQ(focus(), first.get());
    EXPECT_EQ(first.seen(), Sequence{}) << "Tab itself is no text";
}

TEST_F(KeyboardRoutingTest, TypedTextArrivesAtTheFocusedViewWithItsKeyEvent) {
    ShownWindow window;
    RecordingButton other(window.content(), CGRectMake(10, 10, 100, 20));
    RecordingButton field(window.content(), CGRectMake(10, 40, 100, 20));
    field.takesFocus = true;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    typeKeys(u"a\u3042b");
    EXPECT_EQ(field.seen(), (Sequence{"text a", "text ?", "text b"}));
    EXPECT_EQ(field.keyOfLastText(), 'b') << "the key event of the last character came along";
    EXPECT_EQ(other.seen(), Sequence{});
}

TEST_F(KeyboardRoutingTest, WithNothingFocusedTextGoesToTheWindow) {
    ShownWindow window;
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window), "text", CallNext::No, noErr,
                     {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}});
    typeKeys(u"x");
    EXPECT_EQ(recorder.sequence(), Sequence{"text"});
}

TEST_F(KeyboardRoutingTest, KeysGoToTheActiveWindow) {
    ShownWindow back(windowtest::rect(100, 100, 400, 500));
    ShownWindow front(windowtest::rect(200, 600, 500, 900));
    EventRecorder recorder;
    for (WindowRef window : {back.get(), front.get()}) {
        recorder.install(GetWindowEventTarget(window), window == back.get() ? "back" : "front",
                         CallNext::No, noErr, {{kEventClassKeyboard, kEventRawKeyDown}});
    }
    typeKeys(u"a");
    SelectWindow(back);
    typeKeys(u"b");
    EXPECT_EQ(recorder.sequence(), (Sequence{"front", "back"}));
}

TEST_F(KeyboardRoutingTest, CommandsFromTheQueueGoToTheActiveWindow) {
    ShownWindow back(windowtest::rect(100, 100, 400, 500));
    ShownWindow front(windowtest::rect(200, 600, 500, 900));
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(back), "back", CallNext::No, noErr);
    recorder.install(GetWindowEventTarget(front), "front", CallNext::No, noErr);
    typeKeys(u"a");
    SelectWindow(back);
    EventRef command = eventtest::createCommandEvent(kHICommandCopy);
    PostEventToQueue(GetMainEventQueue(), command, kEventPriorityStandard);
    ReleaseEvent(command);
    playScript();
    EXPECT_EQ(recorder.sequence(), Sequence{"back"});
}

TEST_F(KeyboardRoutingTest, AViewThatTakesTheRawKeyGetsNoTextForIt) {
    ShownWindow window;
    RecordingButton field(window.content(), CGRectMake(10, 40, 100, 20));
    field.takesFocus = true;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(field), "raw", CallNext::No, noErr,
                     {{kEventClassKeyboard, kEventRawKeyDown}});
    typeKeys(u"a");
    EXPECT_EQ(recorder.sequence(), Sequence{"raw"});
    EXPECT_EQ(field.seen(), Sequence{});
}

// A menu bar with an Edit menu: Copy on Command-C, Paste (disabled) on Command-V.
class MenuKeyTest : public KeyboardRoutingTest {
protected:
    void SetUp() override {
        CreateNewMenu(130, 0, &edit);
        SetMenuTitleWithCFString(edit, qvplat::String::constant(u"Edit"));
        menutest::appendItem(edit, "Copy", kHICommandCopy);
        SetItemCmd(edit, 1, 'C');
        menutest::appendItem(edit, "Paste", kHICommandPaste);
        SetItemCmd(edit, 2, 'V');
        DisableMenuItem(edit, 2);
        InsertMenu(edit, 0);
        recorder.install(GetApplicationEventTarget(), "command", CallNext::No, noErr,
                         {eventtest::kProcessCommand}, [this](EventHandlerCallRef, EventRef e) {
                             commands.push_back(eventtest::commandOf(e));
                         });
    }

    // Released before the fixture checks that nothing leaked.
    void TearDown() override {
        ClearMenuBar();
        ReleaseMenu(edit);
        KeyboardRoutingTest::TearDown();
    }

    MenuRef edit = nullptr;
    EventRecorder recorder;
    std::vector<UInt32> commands;
};

TEST_F(MenuKeyTest, ACommandKeyChoosesTheItemWithItInEitherCase) {
    ShownWindow window;
    RecordingButton field(window.content(), CGRectMake(10, 40, 100, 20));
    field.takesFocus = true;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    pressKey(Key{'c', 8}, cmdKey);
    pressKey(Key{'C', 8}, cmdKey | shiftKey);
    EXPECT_EQ(commands, (std::vector<UInt32>{kHICommandCopy, kHICommandCopy}));
    EXPECT_EQ(field.seen(), Sequence{}) << "the menu took the key";
}

TEST_F(MenuKeyTest, ADisabledItemTakesItsKeyWithoutSendingItsCommand) {
    ShownWindow window;
    EventRecorder keys;
    keys.install(GetWindowEventTarget(window), "key", CallNext::Yes, eventNotHandledErr,
                 {{kEventClassKeyboard, kEventRawKeyDown}});
    pressKey(Key{'v', 9}, cmdKey);
    EXPECT_EQ(commands, std::vector<UInt32>{});
    EXPECT_EQ(keys.sequence(), Sequence{});
}

TEST_F(MenuKeyTest, ACommandKeyNoItemHasGoesToTheFocusButNeverBecomesText) {
    ShownWindow window;
    RecordingButton field(window.content(), CGRectMake(10, 40, 100, 20));
    field.takesFocus = true;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    EventRecorder keys;
    keys.install(HIObjectGetEventTarget(field), "key", CallNext::Yes, eventNotHandledErr,
                 {{kEventClassKeyboard, kEventRawKeyDown}});
    pressKey(Key{'k', 40}, cmdKey);
    EXPECT_EQ(commands, std::vector<UInt32>{});
    EXPECT_EQ(keys.sequence(), Sequence{"key"});
    EXPECT_EQ(field.seen(), Sequence{});
}

TEST_F(MenuKeyTest, WhileAWindowIsModalCommandKeysChooseNoItemAndGoToTheModalWindow) {
    ShownWindow dialog(windowtest::rect(200, 200, 300, 400), kMovableModalWindowClass,
                       kWindowNoAttributes);
    EventRecorder keys;
    keys.install(GetWindowEventTarget(dialog), "dialog key", CallNext::Yes, eventNotHandledErr,
                 {{kEventClassKeyboard, kEventRawKeyDown}});
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    pressKey(Key{'c', 8}, cmdKey);
    EXPECT_EQ(commands, std::vector<UInt32>{});
    EXPECT_EQ(keys.sequence(), Sequence{"dialog key"});
    ASSERT_EQ(EndAppModalStateForWindow(dialog), noErr);
    pressKey(Key{'c', 8}, cmdKey);
    EXPECT_EQ(commands, std::vector<UInt32>{kHICommandCopy});
}

}  // namespace
