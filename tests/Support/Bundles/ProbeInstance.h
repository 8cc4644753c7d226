#pragma once
// The instance record of the test bundles' factories and its IUnknown entries: the pointer to
// the interface table first, the factory the instance is accounted to, its reference count.

#include <cstdlib>

#include "Platform/CoreFoundation/CFPlugInCOM.h"

namespace probe {

struct InstanceRecord {
    const void* table;
    CFUUIDRef factory;
    SInt32 count;
};

inline InstanceRecord* recordOf(void* instance) { return static_cast<InstanceRecord*>(instance); }

// One reference, accounted to the factory; null when it cannot be made.
inline void* createInstance(const void* table, CFUUIDRef factory) {
    auto* instance = static_cast<InstanceRecord*>(std::malloc(sizeof(InstanceRecord)));
    if (!instance) return nullptr;
    instance->table = table;
    instance->factory = static_cast<CFUUIDRef>(CFRetain(factory));
    CFPlugInAddInstanceForFactory(instance->factory);
    instance->count = 1;
    return instance;
}

inline ULONG addRefInstance(void* instance) {
    return static_cast<ULONG>(++recordOf(instance)->count);
}

// The instance itself for `interface` and IUnknown, with a reference added.
inline HRESULT queryInstance(void* instance, REFIID iid, CFUUIDRef interface, LPVOID* ppv) {
    CFUUIDRef asked = CFUUIDCreateFromUUIDBytes(nullptr, iid);
    const bool known = CFEqual(asked, interface) || CFEqual(asked, IUnknownUUID);
    CFRelease(asked);
    if (!known) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    addRefInstance(instance);
    *ppv = instance;
    return S_OK;
}

// The record goes before the accounting ends, so nothing touches it once the executable may go.
inline ULONG releaseInstance(void* instance) {
    InstanceRecord* record = recordOf(instance);
    if (--record->count != 0) return static_cast<ULONG>(record->count);
    CFUUIDRef factory = record->factory;
    std::free(record);
    CFPlugInRemoveInstanceForFactory(factory);
    CFRelease(factory);
    return 0;
}

}  // namespace probe
