#include <gtest/gtest.h>

#include <vector>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/ModalState.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::EventsTest;
using eventtest::Sequence;

namespace {

using AppModalState = EventsTest;

// Windows are opaque here; any distinct addresses do.
WindowRef fakeWindow(std::uintptr_t address) { return reinterpret_cast<WindowRef>(address); }

const std::vector<WindowRef>& modalWindows() { return qvplat::ModalState::the().windows(); }

TEST_F(AppModalState, ModalWindowsStackAndEachBeginNeedsItsEnd) {
    WindowRef dialog = fakeWindow(0x100);
    WindowRef alert = fakeWindow(0x200);
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    ASSERT_EQ(BeginAppModalStateForWindow(alert), noErr);
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    EXPECT_EQ(modalWindows(), (std::vector<WindowRef>{dialog, alert, dialog}));
    EXPECT_EQ(EndAppModalStateForWindow(dialog), noErr);
    EXPECT_EQ(qvplat::ModalState::the().top(), alert) << "the innermost begin ends first";
    EXPECT_EQ(EndAppModalStateForWindow(dialog), noErr);
    EXPECT_EQ(EndAppModalStateForWindow(dialog), paramErr) << "no modal state left for it";
    EXPECT_EQ(EndAppModalStateForWindow(alert), noErr);
    EXPECT_TRUE(modalWindows().empty());
    EXPECT_EQ(BeginAppModalStateForWindow(nullptr), paramErr);
}

struct SheetContext {
    WindowRef sheet;
    std::vector<WindowRef> modalWhileRunning;
};

// As a sheet's command handler does: the OK button ends the sheet's modal loop.
OSStatus sheetHandler(EventHandlerCallRef, EventRef event, void* userData) {
    auto* context = static_cast<SheetContext*>(userData);
    context->modalWhileRunning = modalWindows();
    if (eventtest::commandOf(event) == kHICommandOK) QuitAppModalLoopForWindow(context->sheet);
    return eventNotHandledErr;
}

TEST_F(AppModalState, ModalLoopRunsUntilQuitForItsWindow) {
    SheetContext context{.sheet = fakeWindow(0x300), .modalWhileRunning = {}};
    EventHandlerRef handler = nullptr;
    InstallEventHandler(GetApplicationEventTarget(), NewEventHandlerUPP(sheetHandler), 1,
                        &eventtest::kProcessCommand, &context, &handler);
    auto pressOK = [](EventLoopTimerRef, void*) {
        EventRef event = eventtest::createCommandEvent(kHICommandOK);
        PostEventToQueue(GetMainEventQueue(), event, kEventPriorityStandard);
        ReleaseEvent(event);
    };
    EventLoopTimerRef timer = nullptr;
    InstallEventLoopTimer(GetMainEventLoop(), 3.0, 0, NewEventLoopTimerUPP(pressOK), nullptr,
                          &timer);
    EventTime start = now();
    EXPECT_EQ(RunAppModalLoopForWindow(context.sheet), noErr);
    EXPECT_DOUBLE_EQ(now() - start, 3.0);
    EXPECT_EQ(context.modalWhileRunning, (std::vector<WindowRef>{context.sheet}));
    EXPECT_TRUE(modalWindows().empty()) << "the loop ends the modal state it began";
    EXPECT_EQ(QuitAppModalLoopForWindow(context.sheet), paramErr) << "no loop runs for it now";
    RemoveEventLoopTimer(timer);
    RemoveEventHandler(handler);
}

TEST_F(AppModalState, QuitEndsOnlyTheLoopOfItsWindow) {
    WindowRef dialog = fakeWindow(0x400);
    WindowRef alert = fakeWindow(0x500);
    Sequence steps;
    struct Context {
        WindowRef dialog;
        WindowRef alert;
        Sequence* steps;
    } context{dialog, alert, &steps};
    // At 1 s the dialog opens an alert; at 2 s the alert is quit; at 3 s the dialog.
    auto step = [](EventLoopTimerRef, void* userData) {
        auto* c = static_cast<Context*>(userData);
        switch (c->steps->size()) {
            case 0:
                c->steps->push_back("alert runs");
                RunAppModalLoopForWindow(c->alert);
                c->steps->push_back("alert ended");
                break;
            case 1:
                c->steps->push_back("quit alert");
                QuitAppModalLoopForWindow(c->alert);
                break;
            default:
                c->steps->push_back("quit dialog");
                QuitAppModalLoopForWindow(c->dialog);
                break;
        }
    };
    EventLoopTimerRef first = nullptr;
    EventLoopTimerRef second = nullptr;
    InstallEventLoopTimer(GetMainEventLoop(), 1.0, 0, step, &context, &first);
    InstallEventLoopTimer(GetMainEventLoop(), 2.0, 1.0, step, &context, &second);
    RunAppModalLoopForWindow(dialog);
    EXPECT_EQ(steps, (Sequence{"alert runs", "quit alert", "alert ended", "quit dialog"}));
    RemoveEventLoopTimer(first);
    RemoveEventLoopTimer(second);
}

}  // namespace
