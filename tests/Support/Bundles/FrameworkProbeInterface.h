#pragma once
// The interface of the framework probe, a plug-in bundle that carries its own copy of the
// framework, as a tool bundle does. The tests load it to check that what the framework
// registers with the platform goes with the bundle's code.

#include "Platform/CoreFoundation/CFPlugInCOM.h"
#include "Support/Bundles/ProbeInterface.h"

namespace frameworkprobe {

inline CFUUIDRef TypeID() { return probe::Constant(CFSTR("DC2F5626-7CE3-4D8E-ADA4-C34CBB64445A")); }
inline CFUUIDRef FactoryID() {
    return probe::Constant(CFSTR("8C5E0404-F4E8-445C-AF23-F9FCAE4D20F1"));
}
inline CFUUIDRef InterfaceID() {
    return probe::Constant(CFSTR("0215476D-F586-43B3-864E-E192C31B8495"));
}

// What MakeEach made, one bit each.
enum Made : UInt32 {
    kPushButtonItem = 1 << 0,
    kSearchFieldItem = 1 << 1,
    kCustomButtonItem = 1 << 2,
    kCustomButtonOfItem = 1 << 3,  // the item's view, made by the toolbar in a window
    kCustomButton = 1 << 4,
    kClockView = 1 << 5,
    kChargeTimerView = 1 << 6,
    kEverything = (1 << 7) - 1,
};

struct Interface {
    IUnknownVTbl unknown;
    // Makes one object of each class the framework registers (the toolbar items through a
    // toolbar on a window, which makes their views), lets them all go, and answers the Made
    // bits of those it could make.
    UInt32 (*MakeEach)(void* thisPointer);
};

inline const Interface* TableOf(void* instance) {
    return *static_cast<const Interface* const*>(instance);
}

}  // namespace frameworkprobe
