#include <gtest/gtest.h>

#include <memory>

#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/HandlerChain.h"
#include "Support/Platform/Events/EventTestSupport.h"

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::EventsTest;
using eventtest::ScopedEvent;
using eventtest::Sequence;
using eventtest::TestTarget;

namespace {

using HandlerChain = EventsTest;

TEST_F(HandlerChain, NewestHandlerRunsFirstThenOlderThenStandard) {
    EventRecorder seen;
    TestTarget window("window", seen);
    seen.install(&window, "older");
    seen.install(&window, "newer");
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &window), eventNotHandledErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"newer", "older", "window standard"}));
}

TEST_F(HandlerChain, HandledEventStopsTheChain) {
    EventRecorder seen;
    TestTarget window("window", seen);
    seen.install(&window, "older");
    seen.install(&window, "newer", CallNext::No, noErr);
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &window), noErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"newer"}));
}

TEST_F(HandlerChain, NextHandlerRunsOlderHandlerThenStandardOneAndNoneRunsTwice) {
    EventRecorder seen;
    TestTarget window("window", seen);
    seen.install(&window, "oldest");
    seen.install(&window, "older");
    seen.install(&window, "newer", CallNext::Yes);
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &window), eventNotHandledErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"newer", "older", "oldest", "window standard"}));
}

TEST_F(HandlerChain, AfterACallNextTheSendGoesOnBelowTheHandlerItReached) {
    EventRecorder seen;
    TestTarget window("window", seen);
    seen.install(&window, "oldest");
    seen.install(&window, "older");
    // Calls the next handler ("older", which passes) and then passes the event on itself.
    seen.install(&window, "newer", CallNext::No, eventNotHandledErr, {eventtest::kProcessCommand},
                 [](EventHandlerCallRef callRef, EventRef event) {
                     EXPECT_EQ(CallNextEventHandler(callRef, event), eventNotHandledErr);
                 });
    ScopedEvent event;
    SendEventToEventTarget(event.get(), &window);
    EXPECT_EQ(seen.sequence(), (Sequence{"newer", "older", "oldest", "window standard"}));
}

TEST_F(HandlerChain, CallNextAnswersWhatTheNextHandlerAnswered) {
    EventRecorder seen;
    TestTarget window("window", seen, nullptr, noErr);
    seen.install(&window, "newer", CallNext::Yes);
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &window), noErr)
        << "the standard handler's answer comes back through CallNextEventHandler";
    EXPECT_EQ(seen.sequence(), (Sequence{"newer", "window standard"}));
}

TEST_F(HandlerChain, HandlerSeesOnlyTheTypesItAskedFor) {
    EventRecorder seen;
    TestTarget control("control", seen);
    const EventTypeSpec draw{kEventClassControl, kEventControlDraw};
    const EventTypeSpec hit{kEventClassControl, kEventControlHit};
    EventHandlerRef handler = seen.install(&control, "view", CallNext::No, noErr, {draw});
    auto send = [&](UInt32 kind) {
        seen.clear();
        ScopedEvent event(kEventClassControl, kind);
        SendEventToEventTarget(event.get(), &control);
        return seen.sequence();
    };
    EXPECT_EQ(send(kEventControlDraw), (Sequence{"view"}));
    EXPECT_EQ(send(kEventControlHit), (Sequence{"control standard"}));
    ASSERT_EQ(AddEventTypesToHandler(handler, 1, &hit), noErr);
    EXPECT_EQ(send(kEventControlHit), (Sequence{"view"})) << "added types reach the handler";
    ASSERT_EQ(RemoveEventTypesFromHandler(handler, 1, &draw), noErr);
    EXPECT_EQ(send(kEventControlDraw), (Sequence{"control standard"}));
}

TEST_F(HandlerChain, UserDataReachesTheHandler) {
    int marker = 0;
    auto proc = [](EventHandlerCallRef, EventRef, void* userData) -> OSStatus {
        ++*static_cast<int*>(userData);
        return noErr;
    };
    EventRecorder seen;
    TestTarget target("target", seen);
    EventHandlerRef handler = nullptr;
    ASSERT_EQ(InstallEventHandler(&target, NewEventHandlerUPP(proc), 1, &eventtest::kProcessCommand,
                                  &marker, &handler),
              noErr);
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), &target), noErr);
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(RemoveEventHandler(handler), noErr);
}

TEST_F(HandlerChain, RemovedHandlerNoLongerRunsAndASecondRemoveIsRefused) {
    EventRecorder seen;
    TestTarget window("window", seen);
    seen.install(&window, "older");
    EventHandlerRef newer = seen.install(&window, "newer");
    EXPECT_EQ(RemoveEventHandler(newer), noErr);
    EXPECT_EQ(RemoveEventHandler(newer), paramErr);
    EXPECT_EQ(AddEventTypesToHandler(newer, 1, &eventtest::kProcessCommand), paramErr);
    ScopedEvent event;
    SendEventToEventTarget(event.get(), &window);
    EXPECT_EQ(seen.sequence(), (Sequence{"older", "window standard"}));
}

TEST_F(HandlerChain, HandlersRemovedWhileTheChainRunsAreSkipped) {
    EventRecorder seen;
    TestTarget window("window", seen);
    seen.install(&window, "oldest");
    EventHandlerRef older = seen.install(&window, "older");
    EventHandlerRef newer = nullptr;
    // The newest handler removes itself and the one below it, then passes the event on.
    newer = seen.install(&window, "newer", CallNext::No, eventNotHandledErr,
                         {eventtest::kProcessCommand}, [&](EventHandlerCallRef, EventRef) {
                             EXPECT_EQ(RemoveEventHandler(newer), noErr);
                             EXPECT_EQ(RemoveEventHandler(older), noErr);
                         });
    ScopedEvent event;
    SendEventToEventTarget(event.get(), &window);
    EXPECT_EQ(seen.sequence(), (Sequence{"newer", "oldest", "window standard"}));
    EXPECT_EQ(window.handlers().handlerCount(), 1u);
}

TEST_F(HandlerChain, HandlerInstalledDuringASendWaitsForTheNextOne) {
    EventRecorder seen;
    TestTarget window("window", seen);
    bool installed = false;
    seen.install(&window, "first", CallNext::No, eventNotHandledErr, {eventtest::kProcessCommand},
                 [&](EventHandlerCallRef, EventRef) {
                     if (!installed) seen.install(&window, "late");
                     installed = true;
                 });
    ScopedEvent event;
    SendEventToEventTarget(event.get(), &window);
    EXPECT_EQ(seen.sequence(), (Sequence{"first", "window standard"}));
    seen.clear();
    SendEventToEventTarget(event.get(), &window);
    EXPECT_EQ(seen.sequence(), (Sequence{"late", "first", "window standard"}));
}

TEST_F(HandlerChain, TargetDestroyedByItsOwnHandlerEndsTheSendSafely) {
    EventRecorder seen;
    TestTarget application("application", seen);
    auto window = std::make_unique<TestTarget>("window", seen, &application);
    seen.install(window.get(), "older");
    EventHandlerRef closer = seen.install(window.get(), "closer", CallNext::No, eventNotHandledErr,
                                          {eventtest::kProcessCommand},
                                          [&](EventHandlerCallRef, EventRef) { window.reset(); });
    seen.install(&application, "application");
    ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), window.get()), eventNotHandledErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"closer"}))
        << "the handlers and the parent of a destroyed target are not reached";
    EXPECT_EQ(RemoveEventHandler(closer), paramErr) << "its handlers went with the target";
}

TEST_F(HandlerChain, InstallRefusesMissingArguments) {
    EventRecorder seen;
    TestTarget target("target", seen);
    auto proc = [](EventHandlerCallRef, EventRef, void*) -> OSStatus { return noErr; };
    EventHandlerRef handler = reinterpret_cast<EventHandlerRef>(0x5E17);
    EXPECT_EQ(InstallEventHandler(nullptr, proc, 0, nullptr, nullptr, &handler), paramErr);
    EXPECT_EQ(InstallEventHandler(&target, nullptr, 0, nullptr, nullptr, &handler), paramErr);
    EXPECT_EQ(InstallEventHandler(&target, proc, 2, nullptr, nullptr, &handler), paramErr);
    EXPECT_EQ(handler, reinterpret_cast<EventHandlerRef>(0x5E17));
    EXPECT_EQ(RemoveEventHandler(nullptr), paramErr);
    EXPECT_EQ(CallNextEventHandler(nullptr, nullptr), paramErr);
}

}  // namespace
