#pragma once
// The handlers installed on one target, newest first, and the walk down them for one send.
// Private to Platform/.
//
// Handlers may be installed and removed, and the target itself destroyed, while the chain
// runs: a send keeps the chain alive, new handlers wait for the next send, and removed ones
// are skipped and freed once no send is running.

#include <memory>
#include <vector>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {

class Event;
class EventTarget;
class HandlerChain;

struct InstalledHandler {
    EventHandlerUPP proc;
    void* userData;
    std::vector<EventTypeSpec> types;
    HandlerChain* chain;
    EventHandlerRef ref = nullptr;
    bool removed = false;

    bool handles(const Event& event) const;
    void addTypes(ItemCount numTypes, const EventTypeSpec* list);
    void removeTypes(ItemCount numTypes, const EventTypeSpec* list);
};

// One send's place in a chain: the EventHandlerCallRef a handler gets.
class HandlerCall {
public:
    HandlerCall(HandlerChain& chain, std::size_t below) : chain_(chain), next_(below) {}

    // Runs the next handler that takes the event, or the target's standard handler after the
    // last one; eventNotHandledErr when both are done.
    OSStatus callNext(Event& event);
    bool finished() const { return next_ == 0 && standardDone_; }

private:
    HandlerChain& chain_;
    std::size_t next_;  // handlers below this index are still to run
    bool standardDone_ = false;
};

class HandlerChain {
public:
    explicit HandlerChain(EventTarget& owner) : owner_(&owner) {}
    HandlerChain(const HandlerChain&) = delete;
    HandlerChain& operator=(const HandlerChain&) = delete;

    EventHandlerRef install(EventHandlerUPP proc, ItemCount numTypes, const EventTypeSpec* list,
                            void* userData);
    void remove(InstalledHandler& handler);
    // Runs the handlers for one send, then the standard handler unless a handler took it.
    struct Delivery {
        OSStatus status;
        bool targetGone;  // a handler destroyed the target
    };
    Delivery deliver(Event& event);
    std::size_t handlerCount() const;

    // The target, or null once it was destroyed.
    EventTarget* owner() const { return owner_; }
    // Called by the target's destructor: removes every handler and lets the chain go.
    void detach();

    // Found by the handler's reference; null for one removed or never installed.
    static InstalledHandler* find(EventHandlerRef ref);

private:
    friend class HandlerCall;
    class Hold;

    ~HandlerChain() = default;
    void forget(InstalledHandler& handler);
    void unref();
    void compact();

    std::vector<std::unique_ptr<InstalledHandler>> handlers_;  // oldest first
    EventTarget* owner_;
    int count_ = 1;  // the target's reference and one per send running
    int busy_ = 0;
};

}  // namespace qvplat
