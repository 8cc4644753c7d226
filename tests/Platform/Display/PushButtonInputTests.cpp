// The standard push button under a person's hand: a click or the key of its role sends its
// command to its window.

#include <gtest/gtest.h>

#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Support/Platform/Display/InputTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using inputtest::ShownWindow;
using windowtest::rect;

class PushButtonInputTest : public inputtest::InputTest {
protected:
    ControlRef makeButton(WindowRef window, Rect bounds, UInt32 command) {
        ControlRef button = nullptr;
        EXPECT_EQ(
            CreatePushButtonControl(window, &bounds, qvplat::String::constant(u"OK"), &button),
            noErr);
        SetControlCommandID(button, command);
        return button;
    }

    void recordCommands(WindowRef window) {
        recorder.install(GetWindowEventTarget(window), "command", CallNext::No, noErr,
                         {eventtest::kProcessCommand}, [this](EventHandlerCallRef, EventRef e) {
                             commands.push_back(eventtest::commandOf(e));
                         });
    }

    EventRecorder recorder;
    std::vector<UInt32> commands;
};

TEST_F(PushButtonInputTest, AClickSendsTheButtonsCommandToItsWindow) {
    ShownWindow window;
    ControlRef button = makeButton(window, rect(250, 300, 270, 380), kHICommandOK);
    recordCommands(window);
    clickView(button);
    EXPECT_EQ(commands, std::vector<UInt32>{kHICommandOK});
    EXPECT_EQ(GetControlHilite(button), kControlNoPart) << "the highlight went with the release";
}

TEST_F(PushButtonInputTest, ReturnAndEscapePressTheButtonsOfTheirRoles) {
    ShownWindow window;
    ControlRef ok = makeButton(window, rect(250, 300, 270, 380), kHICommandOK);
    ControlRef cancel = makeButton(window, rect(250, 200, 270, 280), kHICommandCancel);
    SetWindowDefaultButton(window, ok);
    SetWindowCancelButton(window, cancel);
    recordCommands(window);
    pressKey(qvplat::kReturnKey);
    pressKey(qvplat::kEscapeKey);
    EXPECT_EQ(commands, (std::vector<UInt32>{kHICommandOK, kHICommandCancel}));
}

}  // namespace
