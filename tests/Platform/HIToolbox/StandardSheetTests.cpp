// Standard sheets: shown at the top centre of their parent, answered by a click or a key,
// their command seen by the sheet's own handlers and then by the notification target, after
// which the sheet closes itself and keeps no handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Events/HandlerChain.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Window.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/Platform/HIToolbox/StandardAlertTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using windowtest::rect;

class StandardSheetTest : public eventtest::EventsTest {
protected:
    void SetUp() override {
        parent_ = std::make_unique<inputtest::ShownWindow>(rect(100, 200, 600, 1000));
    }
    void TearDown() override {
        parent_.reset();
        eventtest::EventsTest::TearDown();
    }

    WindowRef parent() const { return parent_->get(); }

    // A sheet with OK, Cancel and Don't Save that tells `notify`.
    WindowRef makeSheet(EventTargetRef notify) {
        AlertStdCFStringAlertParamRec params{};
        GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne);
        params.cancelText = kAlertDefaultCancelText;
        params.otherText = kAlertDefaultOtherText;
        DialogRef sheet = nullptr;
        EXPECT_EQ(CreateStandardSheet(kAlertCautionAlert, CFSTR("Save the memo?"),
                                      CFSTR("Your changes go otherwise."), &params, notify, &sheet),
                  noErr);
        return GetDialogWindow(sheet);
    }

    RunningApplication application_;
    std::unique_ptr<inputtest::ShownWindow> parent_;
};

TEST_F(StandardSheetTest, ASheetShowsAtTheTopCentreOfItsParentsContentAndInFrontOfIt) {
    WindowRef sheet = makeSheet(nullptr);
    WindowClass windowClass = 0;
    GetWindowClass(sheet, &windowClass);
    EXPECT_EQ(windowClass, WindowClass{kSheetWindowClass});
    WindowRef read = parent();
    EXPECT_EQ(GetSheetWindowParent(sheet, &read), noErr);
    EXPECT_EQ(read, nullptr) << "not shown yet";

    ASSERT_EQ(ShowSheetWindow(sheet, parent()), noErr);
    EXPECT_TRUE(IsWindowVisible(sheet));
    EXPECT_EQ(FrontWindow(), sheet);
    EXPECT_EQ(GetSheetWindowParent(sheet, &read), noErr);
    EXPECT_EQ(read, parent());
    Rect content = windowtest::boundsOf(parent(), kWindowContentRgn);
    Rect own = windowtest::boundsOf(sheet, kWindowStructureRgn);
    EXPECT_EQ(own.top, content.top);
    EXPECT_LE(std::abs((own.left - content.left) - (content.right - own.right)), 1) << own;

    ASSERT_EQ(HideSheetWindow(sheet), noErr);
    EXPECT_FALSE(IsWindowVisible(sheet));
    EXPECT_EQ(GetSheetWindowParent(sheet, &read), noErr);
    EXPECT_EQ(read, nullptr);
    DisposeWindow(sheet);
}

TEST_F(StandardSheetTest, SheetCallsRefuseOtherWindowsAndMissingParents) {
    WindowRef sheet = makeSheet(nullptr);
    WindowRef read = nullptr;
    EXPECT_EQ(ShowSheetWindow(parent(), sheet), paramErr) << "a document window is no sheet";
    EXPECT_EQ(ShowSheetWindow(sheet, nullptr), paramErr);
    EXPECT_EQ(ShowSheetWindow(sheet, sheet), paramErr);
    EXPECT_EQ(HideSheetWindow(parent()), paramErr);
    EXPECT_EQ(GetSheetWindowParent(parent(), &read), paramErr);
    EXPECT_EQ(GetSheetWindowParent(sheet, nullptr), paramErr);
    EXPECT_FALSE(IsWindowVisible(sheet));
    DisposeWindow(sheet);
}

UInt32 commandIn(EventRef event) {
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                      nullptr, &command);
    return command.commandID;
}

TEST_F(StandardSheetTest, AButtonsCommandGoesToTheSheetsHandlersThenTheNotifyTargetThenItCloses) {
    EventRecorder recorder;
    eventtest::TestTarget notify("notify", recorder);
    WindowRef sheet = makeSheet(&notify);
    UInt32 notified = 0;
    recorder.install(GetWindowEventTarget(sheet), "sheet handler");
    recorder.install(
        &notify, "notify handler", CallNext::No, eventNotHandledErr, {eventtest::kProcessCommand},
        [&notified](EventHandlerCallRef, EventRef event) { notified = commandIn(event); });
    ShowSheetWindow(sheet, parent());

    clickView(alerttest::buttonTitled(sheet, "Don't Save"));

    EXPECT_EQ(recorder.sequence(),
              (Sequence{"sheet handler", "notify handler", "notify standard"}));
    EXPECT_EQ(notified, UInt32{kHICommandOther});
    EXPECT_FALSE(IsValidWindowPtr(sheet)) << "the sheet closed itself";
    EXPECT_TRUE(IsWindowVisible(parent()));
}

TEST_F(StandardSheetTest, ReturnAndEscapePressTheSheetsDefaultAndCancelButtons) {
    const struct {
        const char* label;
        qvplat::Key key;
        UInt32 command;
    } cases[] = {
        {"Return", qvplat::kReturnKey, kHICommandOK},
        {"Escape", qvplat::kEscapeKey, kHICommandCancel},
    };
    for (const auto& c : cases) {
        EventRecorder recorder;
        eventtest::TestTarget notify("notify", recorder);
        UInt32 notified = 0;
        recorder.install(
            &notify, "notify handler", CallNext::No, eventNotHandledErr,
            {eventtest::kProcessCommand},
            [&notified](EventHandlerCallRef, EventRef event) { notified = commandIn(event); });
        WindowRef sheet = makeSheet(&notify);
        ShowSheetWindow(sheet, parent());
        pressKey(c.key);
        EXPECT_EQ(notified, c.command) << c.label;
        EXPECT_FALSE(IsValidWindowPtr(sheet)) << c.label;
    }
}

TEST_F(StandardSheetTest, ASheetWhoseHandlerTakesTheCommandStaysOpen) {
    WindowRef sheet = makeSheet(nullptr);
    EventRecorder recorder;
    recorder.install(GetWindowEventTarget(sheet), "taker", CallNext::No, noErr);
    ShowSheetWindow(sheet, parent());
    clickView(alerttest::buttonTitled(sheet, "OK"));
    EXPECT_EQ(recorder.sequence(), (Sequence{"taker"}));
    EXPECT_TRUE(IsWindowVisible(sheet)) << "closing it is the handler's to do";
    HideSheetWindow(sheet);
    DisposeWindow(sheet);
}

TEST_F(StandardSheetTest, AClosedSheetKeepsNoHandler) {
    WindowRef sheet = makeSheet(nullptr);
    CFRetain(sheet);  // the record outlives the sheet's closing, so its handlers can be counted
    auto* record = qvplat::Window::cast(sheet);
    EXPECT_EQ(record->handlers().handlerCount(), 1u) << "the sheet's own closing handler";
    ShowSheetWindow(sheet, parent());
    clickView(alerttest::buttonTitled(sheet, "Cancel"));
    EXPECT_FALSE(IsValidWindowPtr(sheet));
    EXPECT_EQ(record->handlers().handlerCount(), 0u);
    CFRelease(sheet);
}

}  // namespace
