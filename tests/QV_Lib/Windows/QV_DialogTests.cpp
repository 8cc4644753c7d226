// QV_Dialog: the modal loop a person ends with a button or a key, the application-modal state
// that follows the modal count and the window's visibility, and the idle and flush loops on the
// loop's clock.

#include <gtest/gtest.h>

#include <functional>

#include "Platform/Events/ModalState.h"
#include "Platform/HIToolbox/Controls.h"
#include "QV_Lib/Windows/QV_Dialog.h"
#include "Support/QV_Lib/Windows/QV_WindowTestSupport.h"

namespace {

using inputtest::point;
using inputtest::RecordingButton;
using inputtest::ShownWindow;
using windowtest::Later;
using windowtest::rect;

const Rect kBounds = rect(200, 300, 320, 620);

WindowRef modalWindow() { return qvplat::ModalState::the().top(); }

// What a test's watchdog sends when no answer came within a minute, so a broken loop fails
// instead of waiting for ever.
constexpr UInt32 kGaveUp = 'gvup';

// A command sent straight to the window, as a control in it sends one.
void sendCommandTo(WindowRef window, UInt32 commandID) {
    EventRef command = eventtest::createCommandEvent(commandID);
    SendEventToEventTarget(command, GetWindowEventTarget(window));
    ReleaseEvent(command);
}

HIViewRef controlOf(WindowRef window, SInt32 number) {
    const ControlID id{'Dlog', number};
    ControlRef control = nullptr;
    GetControlByID(window, &id, &control);
    return control;
}

// The nib's "Confirm" dialog, OK ('Dlog' 1) the default button and Cancel ('Dlog' 2) the
// cancel button.
class QV_DialogTest : public qvwindowtest::WindowsTest {
protected:
    void openConfirm(QV_Dialog& dialog, Boolean show, Boolean modal) {
        dialog.mFlags = 0;
        dialog.OpenFromNib(nullptr, "Windows", "Confirm", show, modal);
        ASSERT_NE(dialog.mWindow, nullptr);
        SetWindowDefaultButton(dialog.mWindow, controlOf(dialog.mWindow, 1));
        SetWindowCancelButton(dialog.mWindow, controlOf(dialog.mWindow, 2));
    }
};

TEST_F(QV_DialogTest, TheModalLoopEndsWithTheCommandOfTheButtonOrKeyAPersonUses) {
    const struct {
        const char* label;
        std::function<void(WindowRef)> person;
        UInt32 result;
    } cases[] = {
        {"click on OK",
         [](WindowRef w) { qvplat::ScriptedInput::the().click(screenCenterOf(controlOf(w, 1))); },
         kHICommandOK},
        {"click on Cancel",
         [](WindowRef w) { qvplat::ScriptedInput::the().click(screenCenterOf(controlOf(w, 2))); },
         kHICommandCancel},
        {"Return", [](WindowRef) { qvplat::ScriptedInput::the().keyDown(qvplat::kReturnKey); },
         kHICommandOK},
        {"Enter", [](WindowRef) { qvplat::ScriptedInput::the().keyDown(qvplat::kEnterKey); },
         kHICommandOK},
        {"Escape", [](WindowRef) { qvplat::ScriptedInput::the().keyDown(qvplat::kEscapeKey); },
         kHICommandCancel},
        {"Command-period",
         [](WindowRef) { qvplat::ScriptedInput::the().keyDown(qvplat::kPeriodKey, cmdKey); },
         kHICommandCancel},
    };
    for (const auto& c : cases) {
        QV_Dialog dialog;
        openConfirm(dialog, true, false);
        Later person(1.0, [&] { c.person(dialog.mWindow); });
        Later watchdog(60.0, [&] { sendCommandTo(dialog.mWindow, kGaveUp); });
        EXPECT_EQ(dialog.ModalDialog(kEventDurationForever), c.result) << c.label;
        EXPECT_TRUE(person.ran()) << c.label;
        EXPECT_FALSE(dialog.IsModal()) << c.label << ": the section it began is over";
        EXPECT_EQ(modalWindow(), nullptr) << c.label;
        EXPECT_TRUE(dialog.IsShow()) << c.label << ": closing is the caller's";
    }
}

TEST_F(QV_DialogTest, WhileModalTheRestOfTheApplicationTakesNoClicks) {
    ShownWindow document(rect(100, 100, 300, 400));
    RecordingButton behind(document.content(), CGRectMake(10, 10, 60, 20));
    QV_Dialog dialog;
    openConfirm(dialog, true, true);
    ASSERT_EQ(modalWindow(), dialog.mWindow);
    Later person(1.0, [&] {
        qvplat::ScriptedInput::the().click(screenCenterOf(behind));
        qvplat::ScriptedInput::the().click(screenCenterOf(controlOf(dialog.mWindow, 2)));
    });
    Later watchdog(60.0, [&] { sendCommandTo(dialog.mWindow, kGaveUp); });
    EXPECT_EQ(dialog.ModalDialog(10.0), kHICommandCancel);
    EXPECT_EQ(behind.seen(), eventtest::Sequence{});
    EXPECT_TRUE(dialog.IsModal()) << "it was modal before and stays so";
    EXPECT_EQ(modalWindow(), dialog.mWindow);
}

TEST_F(QV_DialogTest, TheApplicationModalStateIsOnExactlyWhileVisibleAndModal) {
    QV_Dialog dialog;
    openConfirm(dialog, false, false);
    EXPECT_EQ(dialog.ModalBegin(), 0) << "hidden: whether it is visible";
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(modalWindow(), nullptr);
    dialog.Show();
    EXPECT_EQ(modalWindow(), dialog.mWindow);
    EXPECT_EQ(dialog.ModalBegin(), 1) << "the count before the second";
    dialog.Hide();
    EXPECT_EQ(modalWindow(), nullptr);
    dialog.Show();
    dialog.ModalEnd();
    EXPECT_EQ(modalWindow(), dialog.mWindow) << "one section is still open";
    dialog.ModalEnd();
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(modalWindow(), nullptr);
    dialog.ModalEnd();
    EXPECT_EQ(dialog.mModalCount, 0) << "an end without a begin changes nothing";

    QV_Dialog shown;
    openConfirm(shown, true, false);
    EXPECT_EQ(shown.ModalBegin(), noErr) << "visible: the status of the platform's begin";
    EXPECT_EQ(modalWindow(), shown.mWindow);
}

TEST_F(QV_DialogTest, OpenedModalItIsModalOnceShownAndClosingEndsThatButKeepsTheWindow) {
    QV_Dialog dialog;
    dialog.mFlags = 0;
    dialog.Open("Modal", &kBounds, kMovableModalWindowClass, kWindowNoAttributes, true, true);
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_TRUE(dialog.mAppModal);
    EXPECT_EQ(modalWindow(), dialog.mWindow);
    dialog.Close();
    EXPECT_FALSE(dialog.IsModal());
    EXPECT_EQ(modalWindow(), nullptr);
    EXPECT_NE(dialog.mWindow, nullptr);
    EXPECT_TRUE(dialog.IsShow());

    QV_Dialog plain;
    plain.Open("Plain", &kBounds, kMovableModalWindowClass, kWindowNoAttributes, false, false);
    EXPECT_FALSE(plain.IsModal());
}

TEST_F(QV_DialogTest, ADialogDestroyedWhileModalLeavesNoModalStateBehind) {
    {
        QV_Dialog dialog;
        openConfirm(dialog, true, true);
        dialog.ModalBegin();
        ASSERT_EQ(modalWindow(), dialog.mWindow);
    }
    EXPECT_EQ(modalWindow(), nullptr);
}

TEST_F(QV_DialogTest, ACommandProcessedWhileNotApplicationModalIsNoResult) {
    QV_Dialog dialog;
    openConfirm(dialog, true, false);
    clickView(controlOf(dialog.mWindow, 1));
    EXPECT_EQ(dialog.mResult, 0u) << "not modal";
    dialog.ModalBegin();
    dialog.Hide();
    sendCommandTo(dialog.mWindow, kHICommandOK);
    EXPECT_EQ(dialog.mResult, 0u) << "modal but hidden";
    dialog.Show();
    clickView(controlOf(dialog.mWindow, 1));
    EXPECT_EQ(dialog.mResult, UInt32{kHICommandOK});
    EXPECT_EQ(dialog.ModalFlush(), UInt32{kHICommandOK});
    EXPECT_EQ(dialog.mResult, 0u) << "taken";
}

TEST_F(QV_DialogTest, IdleWaitsAtMost1440SecondsForEverAndFlushDoesNotWait) {
    QV_Dialog dialog;
    openConfirm(dialog, true, true);
    EventTime start = now();
    EXPECT_EQ(dialog.ModalIdle(kEventDurationForever), 0u);
    EXPECT_NEAR(now() - start, 1440.0, 0.01);
    start = now();
    EXPECT_EQ(dialog.ModalIdle(2.5), 0u);
    EXPECT_NEAR(now() - start, 2.5, 0.01);
    start = now();
    EXPECT_EQ(dialog.ModalFlush(), 0u);
    EXPECT_EQ(now(), start);
}

TEST_F(QV_DialogTest, FlushDispatchesWhatIsWaitingUntilACommandIsTheResult) {
    QV_Dialog dialog;
    openConfirm(dialog, true, true);
    QV_Handler::PostCommand('frst', kEventPriorityStandard);
    QV_Handler::PostCommand(kHICommandCancel, kEventPriorityStandard);
    QV_Handler::PostCommand('last', kEventPriorityStandard);
    EXPECT_EQ(dialog.ModalFlush(), UInt32{'frst'});
    EXPECT_EQ(dialog.ModalFlush(), UInt32{kHICommandCancel});
    EXPECT_EQ(dialog.ModalIdle(0), UInt32{'last'});
    EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 0u);
}

TEST_F(QV_DialogTest, TheModalLoopEndsWhenAPersonClosesTheWindow) {
    QV_Dialog dialog;
    dialog.mFlags = 0;
    dialog.Open("Closable", &kBounds, kDocumentWindowClass, kWindowCloseBoxAttribute, true, false);
    Later person(1.0, [&] {
        Rect box = windowtest::boundsOf(dialog.mWindow, kWindowCloseBoxRgn);
        qvplat::ScriptedInput::the().click(
            point((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    });
    const EventTime start = now();
    EXPECT_EQ(dialog.ModalDialog(kEventDurationForever), 0u);
    EXPECT_LT(now() - start, 2.0) << "not waiting on for a window that is gone";
    EXPECT_EQ(dialog.mWindow, nullptr);
    EXPECT_EQ(modalWindow(), nullptr);
}

}  // namespace
