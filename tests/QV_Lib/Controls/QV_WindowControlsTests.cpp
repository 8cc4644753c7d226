// QV_Window's operations on its controls: finding one by ID into a wrapper, giving one the
// keyboard focus, and making one the window's default or cancel button, which Return and
// Escape then press.

#include <gtest/gtest.h>

#include <vector>

#include "Platform/HIToolbox/Controls.h"
#include "QV_Lib/Controls/QV_Control.h"
#include "QV_Lib/Windows/QV_Window.h"
#include "Support/QV_Lib/Windows/QV_WindowTestSupport.h"

namespace {

using windowtest::rect;

class QV_WindowControlsTest : public qvwindowtest::WindowsTest {
protected:
    QV_WindowControlsTest() {
        const Rect bounds = rect(100, 100, 300, 400);
        window.Open("Controls", &bounds, kDocumentWindowClass, kWindowNoAttributes, false);
        window.mFlags = 0;
        window.Show();
        ok = make<ControlRef>(1, [&](const Rect* frame, ControlRef* out) {
            return CreatePushButtonControl(window.mWindow, frame, CFSTR("OK"), out);
        });
        cancel = make<ControlRef>(2, [&](const Rect* frame, ControlRef* out) {
            return CreatePushButtonControl(window.mWindow, frame, CFSTR("Cancel"), out);
        });
        field = make<ControlRef>(3, [&](const Rect* frame, ControlRef* out) {
            return CreateEditUnicodeTextControl(window.mWindow, frame, CFSTR("03"), false, nullptr,
                                                out);
        });
        check = make<ControlRef>(4, [&](const Rect* frame, ControlRef* out) {
            return CreateCheckBoxControl(window.mWindow, frame, CFSTR("Check"), 0, true, out);
        });
    }

    void TearDown() override {
        window.Close();
        qvwindowtest::WindowsTest::TearDown();
    }

    template <class Ref, class Create>
    Ref make(SInt32 number, Create create) {
        const Rect frame = rect(static_cast<SInt16>(10 + 30 * number), 10,
                                static_cast<SInt16>(30 + 30 * number), 110);
        Ref control = nullptr;
        EXPECT_EQ(create(&frame, &control), noErr);
        const ControlID id{'test', number};
        SetControlID(control, &id);
        SetControlCommandID(control, 'cmd0' + static_cast<UInt32>(number));
        return control;
    }

    static Boolean marked(ControlRef button, OSType tag) {
        Boolean on = false;
        GetControlData(button, kControlButtonPart, tag, sizeof on, &on, nullptr);
        return on;
    }

    QV_Window window;
    ControlRef ok = nullptr;
    ControlRef cancel = nullptr;
    ControlRef field = nullptr;
    ControlRef check = nullptr;
};

TEST_F(QV_WindowControlsTest, GetControlHoldsTheControlWithTheIDOrNothing) {
    QV_Control control;
    EXPECT_TRUE(window.GetControl(control, 'test', 2));
    EXPECT_EQ(control.GetControlRef(), cancel);
    EXPECT_EQ(CFGetRetainCount(cancel), 2) << "the window's reference and the wrapper's";

    EXPECT_FALSE(window.GetControl(control, 'test', 9));
    EXPECT_EQ(control.GetControlRef(), nullptr);
    EXPECT_EQ(CFGetRetainCount(cancel), 1) << "the wrapper let the control it held go";
    EXPECT_FALSE(window.GetControl(control, 'none', 2));

    QV_Window closed;
    EXPECT_FALSE(closed.GetControl(control, 'test', 2));
    EXPECT_EQ(control.GetControlRef(), nullptr);
}

TEST_F(QV_WindowControlsTest, SetKeyboardFocusAnswersWhetherThePlatformGaveIt) {
    QV_Control control(field);
    EXPECT_TRUE(window.SetKeyboardFocus(control, kControlEditTextPart));
    ControlRef focus = nullptr;
    GetKeyboardFocus(window.mWindow, &focus);
    EXPECT_EQ(focus, field);

    QV_Control disabled(check);
    DisableControl(check);
    EXPECT_FALSE(window.SetKeyboardFocus(disabled, kControlCheckBoxPart));
    GetKeyboardFocus(window.mWindow, &focus);
    EXPECT_EQ(focus, field) << "a refused focus leaves the old one";

    QV_Window closed;
    EXPECT_FALSE(closed.SetKeyboardFocus(control, kControlEditTextPart));
}

TEST_F(QV_WindowControlsTest, DefaultAndCancelButtonsAreMarkedAndPressedByReturnAndEscape) {
    EXPECT_TRUE(window.SetDefaultButton('test', 1));
    EXPECT_TRUE(window.SetCancelButton('test', 2));
    EXPECT_TRUE(marked(ok, kControlPushButtonDefaultTag));
    EXPECT_TRUE(marked(cancel, kControlPushButtonCancelTag));
    EXPECT_EQ(CFGetRetainCount(ok), 1) << "the moment's wrapper let the button go";
    ControlRef role = nullptr;
    GetWindowDefaultButton(window.mWindow, &role);
    EXPECT_EQ(role, ok);
    GetWindowCancelButton(window.mWindow, &role);
    EXPECT_EQ(role, cancel);

    std::vector<UInt32> commands;
    eventtest::EventRecorder recorder;
    recorder.install(GetWindowEventTarget(window.mWindow), "command", eventtest::CallNext::No,
                     noErr, {eventtest::kProcessCommand}, [&](EventHandlerCallRef, EventRef event) {
                         HICommand command{};
                         GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr,
                                           sizeof command, nullptr, &command);
                         commands.push_back(command.commandID);
                     });
    pressKey(qvplat::kReturnKey);
    pressKey(qvplat::kEscapeKey);
    EXPECT_EQ(commands, (std::vector<UInt32>{'cmd1', 'cmd2'}));
}

TEST_F(QV_WindowControlsTest, AnIDNobodyHasChangesNothing) {
    EXPECT_TRUE(window.SetDefaultButton('test', 1));
    EXPECT_FALSE(window.SetDefaultButton('test', 9));
    EXPECT_FALSE(window.SetCancelButton('none', 1));
    ControlRef role = nullptr;
    GetWindowDefaultButton(window.mWindow, &role);
    EXPECT_EQ(role, ok);
    GetWindowCancelButton(window.mWindow, &role);
    EXPECT_EQ(role, nullptr);

    QV_Window closed;
    EXPECT_FALSE(closed.SetDefaultButton('test', 1));
    EXPECT_FALSE(closed.SetCancelButton('test', 2));
}

}  // namespace
