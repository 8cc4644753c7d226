#include "Platform/Events/HandlerChain.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "Platform/Events/Event.h"
#include "Platform/Events/EventTarget.h"

namespace qvplat {
namespace {

// Live handlers by reference. References are ids counted up from 1, never reused.
struct HandlerTable {
    std::unordered_map<std::uintptr_t, InstalledHandler*> byID;
    std::uintptr_t lastID = 0;
};

HandlerTable& table() {
    // Kept to the end of the process: targets may outlive static destruction order.
    static auto* handlers = new HandlerTable;
    return *handlers;
}

std::uintptr_t idOf(EventHandlerRef ref) { return reinterpret_cast<std::uintptr_t>(ref); }

bool sameType(const EventTypeSpec& a, const EventTypeSpec& b) {
    return a.eventClass == b.eventClass && a.eventKind == b.eventKind;
}

}  // namespace

bool InstalledHandler::handles(const Event& event) const {
    return std::any_of(types.begin(), types.end(), [&event](const EventTypeSpec& type) {
        return event.is(type.eventClass, type.eventKind);
    });
}

void InstalledHandler::addTypes(ItemCount numTypes, const EventTypeSpec* list) {
    for (ItemCount i = 0; i < numTypes; ++i) {
        auto same = [&](const EventTypeSpec& type) { return sameType(type, list[i]); };
        if (std::none_of(types.begin(), types.end(), same)) types.push_back(list[i]);
    }
}

void InstalledHandler::removeTypes(ItemCount numTypes, const EventTypeSpec* list) {
    for (ItemCount i = 0; i < numTypes; ++i) {
        std::erase_if(types, [&](const EventTypeSpec& type) { return sameType(type, list[i]); });
    }
}

OSStatus HandlerCall::callNext(Event& event) {
    while (next_ > 0) {
        InstalledHandler& handler = *chain_.handlers_[--next_];
        if (handler.removed || !handler.handles(event)) continue;
        return handler.proc(this, &event, handler.userData);
    }
    if (standardDone_) return eventNotHandledErr;
    standardDone_ = true;
    EventTarget* owner = chain_.owner();
    return owner ? owner->standardHandler(this, event) : eventNotHandledErr;
}

// Keeps the chain and its handler records in place for the length of one send.
class HandlerChain::Hold {
public:
    explicit Hold(HandlerChain& chain) : chain_(chain) {
        ++chain_.busy_;
        ++chain_.count_;
    }
    ~Hold() {
        if (--chain_.busy_ == 0) chain_.compact();
        chain_.unref();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    HandlerChain& chain_;
};

EventHandlerRef HandlerChain::install(EventHandlerUPP proc, ItemCount numTypes,
                                      const EventTypeSpec* list, void* userData) {
    auto handler = std::make_unique<InstalledHandler>(
        InstalledHandler{.proc = proc, .userData = userData, .types = {}, .chain = this});
    handler->addTypes(numTypes, list);
    HandlerTable& handlers = table();
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an id, never dereferenced
    handler->ref = reinterpret_cast<EventHandlerRef>(++handlers.lastID);
    handlers.byID.emplace(idOf(handler->ref), handler.get());
    handlers_.push_back(std::move(handler));
    return handlers_.back()->ref;
}

void HandlerChain::remove(InstalledHandler& handler) {
    forget(handler);
    if (busy_ == 0) compact();
}

void HandlerChain::forget(InstalledHandler& handler) {
    table().byID.erase(idOf(handler.ref));
    handler.removed = true;
}

HandlerChain::Delivery HandlerChain::deliver(Event& event) {
    Hold hold(*this);
    HandlerCall call(*this, handlers_.size());
    OSStatus status = eventNotHandledErr;
    while (status == eventNotHandledErr && !call.finished()) status = call.callNext(event);
    return Delivery{.status = status, .targetGone = owner_ == nullptr};
}

std::size_t HandlerChain::handlerCount() const {
    return std::count_if(handlers_.begin(), handlers_.end(),
                         [](const auto& handler) { return !handler->removed; });
}

void HandlerChain::detach() {
    owner_ = nullptr;
    for (auto& handler : handlers_) {
        if (!handler->removed) forget(*handler);
    }
    if (busy_ == 0) compact();
    unref();
}

InstalledHandler* HandlerChain::find(EventHandlerRef ref) {
    HandlerTable& handlers = table();
    auto found = handlers.byID.find(idOf(ref));
    return found == handlers.byID.end() ? nullptr : found->second;
}

void HandlerChain::unref() {
    if (--count_ == 0) delete this;
}

void HandlerChain::compact() {
    std::erase_if(handlers_, [](const auto& handler) { return handler->removed; });
}

}  // namespace qvplat

using qvplat::HandlerChain;
using qvplat::InstalledHandler;

EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr proc) { return proc; }

void DisposeEventHandlerUPP(EventHandlerUPP) {}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData,
                             EventHandlerRef* outHandler) {
    if (!target || !handler || (numTypes > 0 && !list)) return paramErr;
    EventHandlerRef ref = target->handlers().install(handler, numTypes, list, userData);
    if (outHandler) *outHandler = ref;
    return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
    InstalledHandler* installed = HandlerChain::find(handler);
    if (!installed) return paramErr;
    installed->chain->remove(*installed);
    return noErr;
}

OSStatus AddEventTypesToHandler(EventHandlerRef handler, ItemCount numTypes,
                                const EventTypeSpec* list) {
    InstalledHandler* installed = HandlerChain::find(handler);
    if (!installed || (numTypes > 0 && !list)) return paramErr;
    installed->addTypes(numTypes, list);
    return noErr;
}

OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, ItemCount numTypes,
                                     const EventTypeSpec* list) {
    InstalledHandler* installed = HandlerChain::find(handler);
    if (!installed || (numTypes > 0 && !list)) return paramErr;
    installed->removeTypes(numTypes, list);
    return noErr;
}

OSStatus CallNextEventHandler(EventHandlerCallRef callRef, EventRef event) {
    if (!callRef || !event) return paramErr;
    return callRef->callNext(*event);
}
