#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "QV_Lib/Events/QV_CarbonEvent.h"
#include "QV_Lib/Events/QV_Handler.h"
#include "Support/Platform/Events/EventTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using eventtest::TestTarget;

constexpr EventTypeSpec kWindowShown{kEventClassWindow, kEventWindowShown};

// A handler object that records the commands it sees and answers what the test says.
class RecordingHandler : public QV_Handler {
public:
    OSStatus EventHandler(EventHandlerCallRef, EventRef event) override {
        QV_CarbonEvent wrapped(event);
        std::string entry =
            fourChars(GetEventClass(event)) + "/" + std::to_string(GetEventKind(event));
        HICommand command{};
        if (wrapped.GetParameter(kEventParamDirectObject, &command) == noErr) {
            entry += " " + fourChars(command.commandID);
            lastCommand = command;
        }
        seen.push_back(entry);
        return answer;
    }

    static std::string fourChars(UInt32 code) {
        return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    }

    Sequence seen;
    HICommand lastCommand{.attributes = 0xDEAD, .commandID = 0, .menu = {}};
    OSStatus answer = noErr;
};

class QV_HandlerTest : public eventtest::EventsTest {
protected:
    EventRecorder recorder_;
    TestTarget target_{"window", recorder_};
};

TEST_F(QV_HandlerTest, InstalledObjectGetsBothCommandKindsAndAnswersForThem) {
    RecordingHandler handler;
    ASSERT_EQ(handler.InstallHandler(&target_), noErr);
    EXPECT_NE(handler.mHandler, nullptr);

    for (UInt32 kind : {kEventCommandProcess, kEventCommandUpdateStatus}) {
        EventRef event = eventtest::createCommandEvent('copy', kind);
        EXPECT_EQ(SendEventToEventTarget(event, &target_), noErr) << "kind " << kind;
        ReleaseEvent(event);
    }
    EXPECT_EQ(handler.seen, (Sequence{"cmds/1 copy", "cmds/2 copy"}));
    EXPECT_TRUE(recorder_.sequence().empty()) << "a consumed event goes no further";
}

TEST_F(QV_HandlerTest, TheBaseObjectPassesEveryEventOn) {
    recorder_.install(&target_, "older");
    QV_Handler handler;
    ASSERT_EQ(handler.InstallHandler(&target_), noErr);
    EXPECT_EQ(handler.EventHandler(nullptr, nullptr), eventNotHandledErr);

    EventRef event = eventtest::createCommandEvent('copy');
    EXPECT_EQ(SendEventToEventTarget(event, &target_), eventNotHandledErr);
    ReleaseEvent(event);
    EXPECT_EQ(recorder_.sequence(), (Sequence{"older", "window standard"}));
}

TEST_F(QV_HandlerTest, AddEventTypesNeedsAnInstalledHandlerAndThenWidensIt) {
    RecordingHandler handler;
    EXPECT_EQ(handler.AddEventTypes(1, &kWindowShown), -1) << "nothing installed yet";
    EXPECT_EQ(handler.mHandler, nullptr);

    ASSERT_EQ(handler.InstallHandler(&target_), noErr);
    eventtest::ScopedEvent before(kEventClassWindow, kEventWindowShown);
    EXPECT_EQ(SendEventToEventTarget(before.get(), &target_), eventNotHandledErr);
    EXPECT_TRUE(handler.seen.empty()) << "window events are not in the default list";

    ASSERT_EQ(handler.AddEventTypes(1, &kWindowShown), noErr);
    eventtest::ScopedEvent after(kEventClassWindow, kEventWindowShown);
    EXPECT_EQ(SendEventToEventTarget(after.get(), &target_), noErr);
    EXPECT_EQ(handler.seen, (Sequence{"wind/24"}));
}

TEST_F(QV_HandlerTest, DestroyingTheObjectRemovesItsHandler) {
    recorder_.install(&target_, "older");
    {
        RecordingHandler handler;
        ASSERT_EQ(handler.InstallHandler(&target_), noErr);
    }
    EventRef event = eventtest::createCommandEvent('copy');
    EXPECT_EQ(SendEventToEventTarget(event, &target_), eventNotHandledErr);
    ReleaseEvent(event);
    EXPECT_EQ(recorder_.sequence(), (Sequence{"older", "window standard"}))
        << "no event may reach a destroyed object";
}

TEST_F(QV_HandlerTest, CallbackWithoutUserDataPassesTheEventOn) {
    recorder_.install(&target_, "older");
    const EventTypeSpec process = eventtest::kProcessCommand;
    EventHandlerRef installed = nullptr;
    ASSERT_EQ(InstallEventHandler(&target_, NewEventHandlerUPP(QV_Handler::sEventHandler), 1,
                                  &process, nullptr, &installed),
              noErr);
    EventRef event = eventtest::createCommandEvent('copy');
    EXPECT_EQ(SendEventToEventTarget(event, &target_), eventNotHandledErr);
    ReleaseEvent(event);
    RemoveEventHandler(installed);
    EXPECT_EQ(recorder_.sequence(), (Sequence{"older", "window standard"}));
}

TEST_F(QV_HandlerTest, SendCommandIsHandledBeforeItReturns) {
    RecordingHandler handler;
    handler.answer = -4321;
    ASSERT_EQ(handler.InstallHandler(GetApplicationEventTarget()), noErr);

    EXPECT_EQ(QV_Handler::SendCommand('Dupl'), -4321) << "the handler's answer comes back";
    EXPECT_EQ(handler.seen, (Sequence{"cmds/1 Dupl"}));
    EXPECT_EQ(handler.lastCommand.attributes, 0u);
    EXPECT_EQ(handler.lastCommand.menu.menuRef, nullptr);
    EXPECT_EQ(handler.lastCommand.menu.menuItemIndex, 0);

    HICommand fromMenu{.attributes = kHICommandFromMenu, .commandID = 'copy', .menu = {}};
    fromMenu.menu.menuItemIndex = 3;
    EXPECT_EQ(QV_Handler::SendCommand(&fromMenu), -4321);
    EXPECT_EQ(handler.lastCommand.attributes, UInt32{kHICommandFromMenu});
    EXPECT_EQ(handler.lastCommand.menu.menuItemIndex, 3);
}

TEST_F(QV_HandlerTest, PostCommandReturnsFirstAndTheLoopHandlesItByPriority) {
    RecordingHandler handler;
    ASSERT_EQ(handler.InstallHandler(GetApplicationEventTarget()), noErr);

    EXPECT_EQ(QV_Handler::PostCommand('low ', kEventPriorityLow), noErr);
    HICommand urgent{.attributes = kHICommandFromWindow, .commandID = 'high', .menu = {}};
    EXPECT_EQ(QV_Handler::PostCommand(&urgent, kEventPriorityHigh), noErr);
    EXPECT_TRUE(handler.seen.empty()) << "posted commands wait for the loop";
    EXPECT_EQ(GetNumEventsInQueue(GetCurrentEventQueue()), 2u);

    EXPECT_EQ(DoEventFlush(), eventLoopTimedOutErr);
    EXPECT_EQ(handler.seen, (Sequence{"cmds/1 high", "cmds/1 low "}));
    EXPECT_EQ(handler.lastCommand.attributes, 0u) << "the ID form posts attributes 0";
}

TEST_F(QV_HandlerTest, AMissingCommandRecordIsRefused) {
    EXPECT_EQ(QV_Handler::SendCommand(nullptr), paramErr);
    EXPECT_EQ(QV_Handler::PostCommand(nullptr, kEventPriorityStandard), paramErr);
    EXPECT_EQ(GetNumEventsInQueue(GetCurrentEventQueue()), 0u) << "nothing posted";
}

TEST_F(QV_HandlerTest, FlushAndZeroIdleReturnAtOnceWithNothingWaiting) {
    const EventTime start = now();
    EXPECT_EQ(DoEventFlush(), eventLoopTimedOutErr);
    DoEventIdle(0.0);
    EXPECT_EQ(now(), start) << "neither may wait";
}

TEST_F(QV_HandlerTest, IdleDispatchesWhatArrivesAndEndsAtItsTime) {
    RecordingHandler handler;
    ASSERT_EQ(handler.InstallHandler(GetApplicationEventTarget()), noErr);
    EventLoopTimerRef timer = nullptr;
    ASSERT_EQ(
        InstallEventLoopTimer(
            GetMainEventLoop(), 2.0, 0,
            [](EventLoopTimerRef, void*) { QV_Handler::PostCommand('tick', 1); }, nullptr, &timer),
        noErr);
    const EventTime start = now();
    DoEventIdle(5.0);
    EXPECT_EQ(handler.seen, (Sequence{"cmds/1 tick"}));
    EXPECT_NEAR(now() - start, 5.0, 1e-6);
    RemoveEventLoopTimer(timer);
}

TEST_F(QV_HandlerTest, IdleForeverStopsAfter1440Seconds) {
    const EventTime start = now();
    DoEventIdle(kEventDurationForever);
    EXPECT_NEAR(now() - start, 1440.0, 1e-6);
}

TEST_F(QV_HandlerTest, TickTimeKeepsCountingWhenTheLowHalfWraps) {
    // Two microseconds below the low half's wrap.
    const std::int64_t wrap = std::int64_t{1} << 32;
    clock().set((wrap - 2) * 1000);
    const double before = GetTickEventTime();
    EXPECT_NEAR(before, (wrap - 2) / 1e6, 1e-9);
    clock().advance(5e-6);
    const double after = GetTickEventTime();
    EXPECT_NEAR(after - before, 5e-6, 1e-9) << "the high half carries the wrap";
}

}  // namespace
