// The plug-in calls. Each call a host makes first unloads the executables whose last instance
// went away: the Release that removed it could not, being still inside that code.

#include <vector>

#include "Platform/CoreFoundation/CFPlugIn.h"
#include "Platform/CoreFoundation/PlugInRegistry.h"
#include "Platform/CoreFoundation/String.h"

namespace {

using qvplat::PlugInRegistry;
using qvplat::UUID;

const UUID* uuidCast(CFUUIDRef uuid) { return qvplat::objectCast<UUID>(uuid); }

CFArrayRef arrayOf(const std::vector<const UUID*>& uuids) {
    std::vector<const void*> values(uuids.begin(), uuids.end());
    return CFArrayCreate(nullptr, values.data(), static_cast<CFIndex>(values.size()),
                         &kCFTypeArrayCallBacks);
}

}  // namespace

const CFStringRef kCFPlugInDynamicRegistrationKey =
    qvplat::String::constant(u"CFPlugInDynamicRegistration");
const CFStringRef kCFPlugInFactoriesKey = qvplat::String::constant(u"CFPlugInFactories");
const CFStringRef kCFPlugInTypesKey = qvplat::String::constant(u"CFPlugInTypes");

CFTypeID CFPlugInGetTypeID() { return CFBundleGetTypeID(); }

CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL) {
    PlugInRegistry& registry = PlugInRegistry::the();
    registry.unloadUnused();
    CFBundleRef bundle = CFBundleCreate(allocator, plugInURL);
    if (!bundle || !registry.registerPlugIn(*bundle)) return nullptr;
    return bundle;
}

CFBundleRef CFPlugInGetBundle(CFPlugInRef plugIn) { return plugIn; }

CFArrayRef CFPlugInFindFactoriesForPlugInType(CFUUIDRef typeUUID) {
    return CFPlugInFindFactoriesForPlugInTypeInPlugIn(typeUUID, nullptr);
}

CFArrayRef CFPlugInFindFactoriesForPlugInTypeInPlugIn(CFUUIDRef typeUUID, CFPlugInRef plugIn) {
    PlugInRegistry& registry = PlugInRegistry::the();
    registry.unloadUnused();
    const UUID* type = uuidCast(typeUUID);
    return arrayOf(type ? registry.factoriesFor(*type, plugIn) : std::vector<const UUID*>{});
}

void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID) {
    PlugInRegistry& registry = PlugInRegistry::the();
    registry.unloadUnused();
    const UUID* factory = uuidCast(factoryUUID);
    const UUID* type = uuidCast(typeUUID);
    return factory && type ? registry.createInstance(allocator, *factory, *type) : nullptr;
}

void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID) {
    if (const UUID* factory = uuidCast(factoryID)) PlugInRegistry::the().addInstance(*factory);
}

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID) {
    if (const UUID* factory = uuidCast(factoryID)) PlugInRegistry::the().removeInstance(*factory);
}
