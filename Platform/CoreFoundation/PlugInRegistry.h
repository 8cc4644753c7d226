#pragma once
// The factories of plug-ins and the instances they have made. Private to Platform/.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/Bundle.h"
#include "Platform/CoreFoundation/CFPlugIn.h"
#include "Platform/CoreFoundation/PlugInRegistration.h"
#include "Platform/CoreFoundation/UUID.h"

namespace qvplat {

// Registrations last as long as the process, as the plug-ins' bundles do; only the plug-ins'
// executables come and go, loaded for the first instance and unloaded after the last.
class PlugInRegistry {
public:
    static PlugInRegistry& the();

    // What goes wrong is said on standard error, naming the plug-in and the reason.

    // Registers what the bundle's information property list registers, on first use; false
    // for a bundle that cannot be a plug-in here, of which nothing is registered.
    bool registerPlugIn(Bundle& bundle);
    // The factories registered for `type`, of `plugIn` alone unless it is null.
    std::vector<const UUID*> factoriesFor(const UUID& type, const Bundle* plugIn) const;
    // Null when no instance could be made.
    void* createInstance(CFAllocatorRef allocator, const UUID& factory, const UUID& type);

    void addInstance(const UUID& factory);
    void removeInstance(const UUID& factory);
    // Instances made by the factory and not yet removed; 0 for an unknown factory.
    CFIndex instanceCount(const UUID& factory) const;
    // Unloads the executables whose last instance was removed since the last call. Called
    // from plug-in calls the host makes, never from a plug-in's own Release.
    void unloadUnused();

private:
    struct Factory {
        const UUID* id;
        Bundle* plugIn;
        std::string function;
        CFIndex instances = 0;
    };
    PlugInRegistry() = default;
    bool factoriesUnclaimed(const PlugInRegistration& registration, std::string* why) const;
    Factory* find(const UUID& factory);
    bool serves(const Factory& factory, const UUID& type) const;
    CFIndex instancesOf(const Bundle& plugIn) const;
    void unloadIfUnused(Bundle& plugIn);

    std::set<const Bundle*> plugIns_;
    std::map<UUID::Bytes, Factory> factories_;
    // In order of registration, which is the order of answers to factoriesFor.
    std::vector<PlugInRegistration::Served> served_;
    std::set<Bundle*> lastInstanceGone_;
};

}  // namespace qvplat
