#pragma once
// A registered HIObject class: its ID, its base, and the class handler that each instance
// carries for that level. Private to Platform/.

#include <string>
#include <string_view>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/HIToolbox.h"

namespace qvplat {

class HIObjectClass {
public:
    HIObjectClass(std::u16string id, HIObjectClass* base, EventHandlerUPP proc,
                  std::vector<EventTypeSpec> events, void* constructData);
    HIObjectClass(const HIObjectClass&) = delete;
    HIObjectClass& operator=(const HIObjectClass&) = delete;

    // Null for an unknown ID. The built-in classes, the HIObject root, the view, the window, the
    // toolbar and the toolbar item, are always there.
    static HIObjectClass* find(CFStringRef id);
    static HIObjectClass* find(const std::u16string& id);
    static OSStatus registerSubclass(CFStringRef id, CFStringRef baseID, EventHandlerUPP proc,
                                     std::vector<EventTypeSpec> events, void* constructData,
                                     HIObjectClass** outClass);
    static OSStatus unregister(HIObjectClass& objectClass);

    const std::u16string& id() const { return id_; }
    HIObjectClass* base() const { return base_; }
    EventHandlerUPP proc() const { return proc_; }
    const std::vector<EventTypeSpec>& events() const { return events_; }
    void* constructData() const { return constructData_; }
    bool handles(OSType eventClass, UInt32 kind) const;
    bool isView() const;
    bool isWindow() const;
    bool isToolbar() const;
    bool isToolbarItem() const;
    // The built-in class of every window.
    static HIObjectClass& window();
    // The chain from the root class to this one.
    std::vector<HIObjectClass*> lineage();

    void addInstance() { ++instances_; }
    void removeInstance() { --instances_; }

private:
    bool derivesFrom(std::u16string_view id) const;

    std::u16string id_;
    HIObjectClass* base_;
    EventHandlerUPP proc_;
    std::vector<EventTypeSpec> events_;
    void* constructData_;
    int instances_ = 0;
    int subclasses_ = 0;
};

}  // namespace qvplat
