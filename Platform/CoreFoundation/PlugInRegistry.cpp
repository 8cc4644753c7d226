#include "Platform/CoreFoundation/PlugInRegistry.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "Platform/CoreFoundation/PlugInRegistration.h"

namespace qvplat {
namespace {

void report(const std::string& text) { std::fprintf(stderr, "CFPlugIn: %s\n", text.c_str()); }

std::string noInstance(const UUID& type, const UUID& factory) {
    return "no instance of type " + type.text() + " from factory " + factory.text();
}

}  // namespace

PlugInRegistry& PlugInRegistry::the() {
    // Never destroyed: plug-in code may still account for instances while statics go at exit.
    static auto* registry = new PlugInRegistry;
    return *registry;
}

bool PlugInRegistry::registerPlugIn(Bundle& bundle) {
    if (plugIns_.count(&bundle)) return true;
    std::string why;
    std::optional<PlugInRegistration> registration = readPlugInRegistration(bundle, &why);
    if (!registration || !bundle.loadableExecutable(&why) ||
        !factoriesUnclaimed(*registration, &why)) {
        report("refusing " + bundle.folder().string() + ": " + why);
        return false;
    }
    for (const PlugInRegistration::Factory& factory : registration->factories) {
        factories_.emplace(factory.id, Factory{.id = UUID::constant(factory.id),
                                               .plugIn = &bundle,
                                               .function = factory.function});
    }
    served_.insert(served_.end(), registration->types.begin(), registration->types.end());
    plugIns_.insert(&bundle);
    return true;
}

// A copy of a plug-in installed twice would otherwise serve its factories from either.
bool PlugInRegistry::factoriesUnclaimed(const PlugInRegistration& registration,
                                        std::string* why) const {
    for (const PlugInRegistration::Factory& factory : registration.factories) {
        auto taken = factories_.find(factory.id);
        if (taken != factories_.end()) {
            *why = "its factory " + taken->second.id->text() + " is registered already by " +
                   taken->second.plugIn->folder().string();
            return false;
        }
    }
    return true;
}

PlugInRegistry::Factory* PlugInRegistry::find(const UUID& factory) {
    auto found = factories_.find(factory.bytes());
    return found == factories_.end() ? nullptr : &found->second;
}

bool PlugInRegistry::serves(const Factory& factory, const UUID& type) const {
    return std::any_of(
        served_.begin(), served_.end(), [&](const PlugInRegistration::Served& served) {
            return served.type == type.bytes() && served.factory == factory.id->bytes();
        });
}

std::vector<const UUID*> PlugInRegistry::factoriesFor(const UUID& type,
                                                      const Bundle* plugIn) const {
    std::vector<const UUID*> found;
    for (const PlugInRegistration::Served& served : served_) {
        const Factory& factory = factories_.at(served.factory);
        if (served.type == type.bytes() && (!plugIn || factory.plugIn == plugIn)) {
            found.push_back(factory.id);
        }
    }
    return found;
}

void* PlugInRegistry::createInstance(CFAllocatorRef allocator, const UUID& factoryID,
                                     const UUID& type) {
    Factory* factory = find(factoryID);
    if (!factory) {
        report(noInstance(type, factoryID) + ": no plug-in registers that factory");
        return nullptr;
    }
    Bundle& plugIn = *factory->plugIn;
    std::string why = "its plug-in does not register it for that type";
    void* instance = nullptr;
    if (serves(*factory, type)) {
        LoadedCode* code = plugIn.loadCode(&why);
        auto make = reinterpret_cast<CFPlugInFactoryFunction>(
            code ? code->function(factory->function, &why) : nullptr);
        if (make) {
            instance = make(allocator, &type);
            why = "its function " + factory->function + " made none";
        }
    }
    if (!instance) {
        report(noInstance(type, factoryID) + " of " + plugIn.folder().string() + ": " + why);
        // The factory has returned: nothing of the executable's code is running now.
        unloadIfUnused(plugIn);
    }
    return instance;
}

void PlugInRegistry::addInstance(const UUID& factoryID) {
    if (Factory* factory = find(factoryID)) {
        ++factory->instances;
    } else {
        report("an instance of factory " + factoryID.text() +
               " is not accounted for: no plug-in registers that factory");
    }
}

void PlugInRegistry::removeInstance(const UUID& factoryID) {
    Factory* factory = find(factoryID);
    if (!factory || factory->instances == 0) {
        report("an instance of factory " + factoryID.text() + " was removed that was never added");
        return;
    }
    if (--factory->instances == 0 && instancesOf(*factory->plugIn) == 0) {
        lastInstanceGone_.insert(factory->plugIn);
    }
}

CFIndex PlugInRegistry::instanceCount(const UUID& factoryID) const {
    auto found = factories_.find(factoryID.bytes());
    return found == factories_.end() ? 0 : found->second.instances;
}

CFIndex PlugInRegistry::instancesOf(const Bundle& plugIn) const {
    CFIndex count = 0;
    for (const auto& [id, factory] : factories_) {
        if (factory.plugIn == &plugIn) count += factory.instances;
    }
    return count;
}

void PlugInRegistry::unloadIfUnused(Bundle& plugIn) {
    if (instancesOf(plugIn) == 0) plugIn.unloadCode();
}

void PlugInRegistry::unloadUnused() {
    std::set<Bundle*> gone;
    gone.swap(lastInstanceGone_);
    for (Bundle* plugIn : gone) unloadIfUnused(*plugIn);
}

}  // namespace qvplat
