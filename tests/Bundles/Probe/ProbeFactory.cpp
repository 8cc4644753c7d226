// The probe's factory and the entries of its one interface. Only the factory is exported; the
// entries are reached through the table that the factory's instances point at.

#include "Support/Bundles/ProbeInstance.h"
#include "Support/Bundles/ProbeInterface.h"

extern "C" {

void* QV_ProbeFactory(CFAllocatorRef allocator, CFUUIDRef typeID);
HRESULT ProbeQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv);
ULONG ProbeAddRef(void* thisPointer);
ULONG ProbeRelease(void* thisPointer);
const char* ProbeName(void* thisPointer);

}  // extern "C"

namespace {

constexpr probe::Interface kTable = {
    .unknown = {._reserved = nullptr,
                .QueryInterface = ProbeQueryInterface,
                .AddRef = ProbeAddRef,
                .Release = ProbeRelease},
    .Name = ProbeName,
};

}  // namespace

void* QV_ProbeFactory(CFAllocatorRef, CFUUIDRef typeID) {
    if (!CFEqual(typeID, probe::TypeID())) return nullptr;
    return probe::createInstance(&kTable, probe::FactoryID());
}

HRESULT ProbeQueryInterface(void* thisPointer, REFIID iid, LPVOID* ppv) {
    return probe::queryInstance(thisPointer, iid, probe::InterfaceID(), ppv);
}

ULONG ProbeAddRef(void* thisPointer) { return probe::addRefInstance(thisPointer); }

ULONG ProbeRelease(void* thisPointer) { return probe::releaseInstance(thisPointer); }

const char* ProbeName(void*) { return "Probe"; }
