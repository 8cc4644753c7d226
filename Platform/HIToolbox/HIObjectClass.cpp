#include "Platform/HIToolbox/HIObjectClass.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

constexpr std::u16string_view kRootID = u"com.apple.hiobject";
constexpr std::u16string_view kViewID = u"com.apple.hiview";
constexpr std::u16string_view kWindowID = u"com.apple.window";
constexpr std::u16string_view kToolbarID = u"com.apple.hitoolbar";
constexpr std::u16string_view kToolbarItemID = u"com.apple.hitoolbaritem";

using ClassTable = std::unordered_map<std::u16string, std::unique_ptr<HIObjectClass>>;

ClassTable makeBuiltInClasses() {
    ClassTable classes;
    auto root = std::make_unique<HIObjectClass>(std::u16string(kRootID), nullptr, nullptr,
                                                std::vector<EventTypeSpec>{}, nullptr);
    for (std::u16string_view id : {kViewID, kWindowID, kToolbarID, kToolbarItemID}) {
        classes.emplace(id, std::make_unique<HIObjectClass>(std::u16string(id), root.get(), nullptr,
                                                            std::vector<EventTypeSpec>{}, nullptr));
    }
    classes.emplace(kRootID, std::move(root));
    return classes;
}

ClassTable& classes() {
    // Kept to the end of the process: instances may outlive static destruction order.
    static auto* table = new ClassTable(makeBuiltInClasses());
    return *table;
}

}  // namespace

HIObjectClass::HIObjectClass(std::u16string id, HIObjectClass* base, EventHandlerUPP proc,
                             std::vector<EventTypeSpec> events, void* constructData)
    : id_(std::move(id)),
      base_(base),
      proc_(proc),
      events_(std::move(events)),
      constructData_(constructData) {}

HIObjectClass* HIObjectClass::find(const std::u16string& id) {
    auto found = classes().find(id);
    return found == classes().end() ? nullptr : found->second.get();
}

HIObjectClass* HIObjectClass::find(CFStringRef id) {
    if (!objectCast<String>(id)) return nullptr;
    return find(std::u16string(String::view(id)));
}

OSStatus HIObjectClass::registerSubclass(CFStringRef id, CFStringRef baseID, EventHandlerUPP proc,
                                         std::vector<EventTypeSpec> events, void* constructData,
                                         HIObjectClass** outClass) {
    if (!objectCast<String>(id) || !proc) return paramErr;
    std::u16string name(String::view(id));
    if (find(name)) return hiObjectClassExistsErr;
    // A class without a named base derives from the HIObject root.
    HIObjectClass* base = baseID ? find(baseID) : find(std::u16string(kRootID));
    if (!base) return hiObjectClassNotFoundErr;
    auto made = std::make_unique<HIObjectClass>(name, base, proc, std::move(events), constructData);
    ++base->subclasses_;
    if (outClass) *outClass = made.get();
    classes().emplace(std::move(name), std::move(made));
    return noErr;
}

OSStatus HIObjectClass::unregister(HIObjectClass& objectClass) {
    if (!objectClass.proc_) return paramErr;  // the built-in classes stay
    if (objectClass.instances_ > 0) return hiObjectClassHasInstancesErr;
    if (objectClass.subclasses_ > 0) return hiObjectClassHasSubclassesErr;
    --objectClass.base_->subclasses_;
    classes().erase(objectClass.id_);
    return noErr;
}

bool HIObjectClass::handles(OSType eventClass, UInt32 kind) const {
    return std::any_of(events_.begin(), events_.end(), [&](const EventTypeSpec& type) {
        return type.eventClass == eventClass && type.eventKind == kind;
    });
}

bool HIObjectClass::derivesFrom(std::u16string_view id) const {
    for (const HIObjectClass* level = this; level; level = level->base_) {
        if (level->id_ == id) return true;
    }
    return false;
}

bool HIObjectClass::isView() const { return derivesFrom(kViewID); }

bool HIObjectClass::isWindow() const { return derivesFrom(kWindowID); }

bool HIObjectClass::isToolbar() const { return derivesFrom(kToolbarID); }

bool HIObjectClass::isToolbarItem() const { return derivesFrom(kToolbarItemID); }

HIObjectClass& HIObjectClass::window() { return *find(std::u16string(kWindowID)); }

std::vector<HIObjectClass*> HIObjectClass::lineage() {
    std::vector<HIObjectClass*> chain;
    for (HIObjectClass* level = this; level; level = level->base_) chain.push_back(level);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace qvplat

using qvplat::HIObjectClass;

OSStatus HIObjectRegisterSubclass(CFStringRef classID, CFStringRef baseClassID, OptionBits,
                                  EventHandlerUPP constructProc, ItemCount numEvents,
                                  const EventTypeSpec* eventList, void* constructData,
                                  HIObjectClassRef* outClassRef) {
    if (numEvents > 0 && !eventList) return paramErr;
    std::vector<EventTypeSpec> events(eventList, eventList + numEvents);
    return HIObjectClass::registerSubclass(classID, baseClassID, constructProc, std::move(events),
                                           constructData, outClassRef);
}

OSStatus HIObjectUnregisterClass(HIObjectClassRef classRef) {
    if (!classRef) return paramErr;
    return HIObjectClass::unregister(*classRef);
}
