// The probe's factory and the entries of its one interface. Only the factory is exported; the
// entries are reached through the table that the factory's instances point at.

#include <cstdlib>

#include "Support/Bundles/ProbeInterface.h"

extern "C" {

void* QV_ProbeFactory(CFAllocatorRef allocator, CFUUIDRef typeID);
HRESULT ProbeQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv);
ULONG ProbeAddRef(void* thisPointer);
ULONG ProbeRelease(void* thisPointer);
const char* ProbeName(void* thisPointer);

}  // extern "C"

namespace {

struct Instance {
    const probe::Interface* table;
    CFUUIDRef factory;
    SInt32 count;
};

constexpr probe::Interface kTable = {
    .unknown = {._reserved = nullptr,
                .QueryInterface = ProbeQueryInterface,
                .AddRef = ProbeAddRef,
                .Release = ProbeRelease},
    .Name = ProbeName,
};

Instance* instanceOf(void* thisPointer) { return static_cast<Instance*>(thisPointer); }

}  // namespace

void* QV_ProbeFactory(CFAllocatorRef, CFUUIDRef typeID) {
    if (!CFEqual(typeID, probe::TypeID())) return nullptr;
    auto* instance = static_cast<Instance*>(std::malloc(sizeof(Instance)));
    if (!instance) return nullptr;
    instance->table = &kTable;
    instance->factory = static_cast<CFUUIDRef>(CFRetain(probe::FactoryID()));
    CFPlugInAddInstanceForFactory(instance->factory);
    instance->count = 1;
    return instance;
}

HRESULT ProbeQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv) {
    CFUUIDRef asked = CFUUIDCreateFromUUIDBytes(nullptr, iid);
    const bool known = CFEqual(asked, probe::InterfaceID()) || CFEqual(asked, IUnknownUUID);
    CFRelease(asked);
    if (!known) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    instanceOf(thisPointer)->table->unknown.AddRef(thisPointer);
    *ppv = thisPointer;
    return S_OK;
}

ULONG ProbeAddRef(void* thisPointer) {
    return static_cast<ULONG>(++instanceOf(thisPointer)->count);
}

// The record goes before the accounting ends, so nothing touches it once the executable may go.
ULONG ProbeRelease(void* thisPointer) {
    Instance* instance = instanceOf(thisPointer);
    if (--instance->count != 0) return static_cast<ULONG>(instance->count);
    CFUUIDRef factory = instance->factory;
    std::free(instance);
    CFPlugInRemoveInstanceForFactory(factory);
    CFRelease(factory);
    return 0;
}

const char* ProbeName(void*) { return "Probe"; }
