#include "QV_Lib/Events/QV_ClassRegistry.h"

#include <vector>

namespace {

class Registrations {
public:
    Registrations() = default;
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;
    // Newest first, so a subclass goes before a base registered here too.
    ~Registrations() {
        for (auto each = mClasses.rbegin(); each != mClasses.rend(); ++each) {
            HIObjectUnregisterClass(*each);
        }
    }

    void Add(HIObjectClassRef objectClass) { mClasses.push_back(objectClass); }
    void Remove(HIObjectClassRef objectClass) { std::erase(mClasses, objectClass); }

private:
    std::vector<HIObjectClassRef> mClasses;
};

// Its destructor runs when this code is unloaded.
Registrations& registrations() {
    static Registrations registered;
    return registered;
}

}  // namespace

OSStatus QV_RegisterClass(CFStringRef classID, CFStringRef baseClassID, EventHandlerUPP handler,
                          ItemCount eventCount, const EventTypeSpec* events, void* constructData,
                          HIObjectClassRef* outClassRef) {
    HIObjectClassRef made = nullptr;
    const OSStatus status = HIObjectRegisterSubclass(classID, baseClassID, 0, handler, eventCount,
                                                     events, constructData, &made);
    if (status != noErr) return status;
    registrations().Add(made);
    if (outClassRef) *outClassRef = made;
    return noErr;
}

OSStatus QV_UnregisterClass(HIObjectClassRef classRef) {
    const OSStatus status = HIObjectUnregisterClass(classRef);
    if (status == noErr) registrations().Remove(classRef);
    return status;
}
