#pragma once
// Shared pieces of the event manager's tests: a fixture with a virtual clock that checks
// nothing is left behind, targets with a parent and a recording standard handler, and a
// recorder of what each handler saw.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/CarbonEvents.h"
#include "Platform/Events/Clock.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/EventTarget.h"
#include "Platform/Events/Timers.h"
#include "Platform/Events/UserFocus.h"

namespace eventtest {

using Sequence = std::vector<std::string>;

enum class CallNext { No, Yes };

inline constexpr EventTypeSpec kProcessCommand{kEventClassCommand, kEventCommandProcess};

// Each test gets a virtual clock and must leave no event, timer or focus behind.
class EventsTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), 0u) << "events left in the queue";
        FlushEventQueue(GetMainEventQueue());
        EXPECT_EQ(qvplat::Timers::the().count(), 0u) << "timers left installed";
        qvplat::UserFocus::setFocus(nullptr);
        EXPECT_EQ(qvplat::Object::liveCount(), liveBefore_) << "objects leaked";
    }

    qvplat::VirtualClock& clock() { return virtualClock_.clock(); }
    EventTime now() const { return GetCurrentEventTime(); }

private:
    qvplat::ScopedVirtualClock virtualClock_;
    std::size_t liveBefore_ = qvplat::Object::liveCount();
};

// Records labels in the order handlers ran.
class EventRecorder {
public:
    using Action = std::function<void(EventHandlerCallRef, EventRef)>;

    ~EventRecorder() {
        for (EventHandlerRef handler : handlers_) RemoveEventHandler(handler);
    }

    // A handler that records `label`, runs `action`, optionally calls the next handler, and
    // answers `answer` (or the next handler's answer when it called it).
    EventHandlerRef install(EventTargetRef target, std::string label, CallNext next = CallNext::No,
                            OSStatus answer = eventNotHandledErr,
                            std::vector<EventTypeSpec> types = {kProcessCommand},
                            Action action = {}) {
        entries_.push_back(std::make_unique<Entry>(
            Entry{this, std::move(label), next, answer, std::move(action)}));
        EventHandlerRef handler = nullptr;
        EXPECT_EQ(InstallEventHandler(target, NewEventHandlerUPP(&EventRecorder::handle),
                                      types.size(), types.data(), entries_.back().get(), &handler),
                  noErr);
        handlers_.push_back(handler);
        return handler;
    }

    void record(std::string label) { sequence_.push_back(std::move(label)); }
    const Sequence& sequence() const { return sequence_; }
    void clear() { sequence_.clear(); }

private:
    struct Entry {
        EventRecorder* recorder;
        std::string label;
        CallNext next;
        OSStatus answer;
        Action action;
    };

    static OSStatus handle(EventHandlerCallRef callRef, EventRef event, void* userData) {
        auto* entry = static_cast<Entry*>(userData);
        entry->recorder->record(entry->label);
        // Copied: the action may remove this very handler.
        OSStatus answer = entry->answer;
        CallNext next = entry->next;
        if (entry->action) entry->action(callRef, event);
        if (next == CallNext::Yes) return CallNextEventHandler(callRef, event);
        return answer;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<EventHandlerRef> handlers_;
    Sequence sequence_;
};

// A target with a parent whose standard handler records "<name> standard".
class TestTarget final : public qvplat::EventTarget {
public:
    TestTarget(std::string name, EventRecorder& recorder, qvplat::EventTarget* parent = nullptr,
               OSStatus standardAnswer = eventNotHandledErr)
        : name_(std::move(name)),
          recorder_(recorder),
          parent_(parent),
          standardAnswer_(standardAnswer) {}

    qvplat::EventTarget* parent() const override { return parent_; }
    OSStatus standardHandler(EventHandlerCallRef, qvplat::Event&) override {
        recorder_.record(name_ + " standard");
        return standardAnswer_;
    }

private:
    std::string name_;
    EventRecorder& recorder_;
    qvplat::EventTarget* parent_;
    OSStatus standardAnswer_;
};

// An owned event, released at the end of the scope.
class ScopedEvent {
public:
    explicit ScopedEvent(OSType eventClass = kEventClassCommand,
                         UInt32 kind = kEventCommandProcess) {
        EXPECT_EQ(CreateEvent(nullptr, eventClass, kind, 0, kEventAttributeNone, &event_), noErr);
    }
    ~ScopedEvent() { ReleaseEvent(event_); }
    ScopedEvent(const ScopedEvent&) = delete;
    ScopedEvent& operator=(const ScopedEvent&) = delete;

    EventRef get() const { return event_; }

private:
    EventRef event_ = nullptr;
};

inline HICommand makeCommand(UInt32 commandID, UInt32 attributes = 0) {
    HICommand command{};
    command.attributes = attributes;
    command.commandID = commandID;
    return command;
}

// A command event with its HICommand, as the framework builds it.
inline EventRef createCommandEvent(UInt32 commandID, UInt32 kind = kEventCommandProcess) {
    EventRef event = nullptr;
    CreateEvent(nullptr, kEventClassCommand, kind, 0, kEventAttributeNone, &event);
    HICommand command = makeCommand(commandID);
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    return event;
}

// The command ID in the event's direct object, or 0.
inline UInt32 commandOf(EventRef event) {
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                      nullptr, &command);
    return command.commandID;
}

}  // namespace eventtest
