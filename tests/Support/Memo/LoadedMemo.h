#pragma once
// The built Memo bundle as a host loads it: the plug-in made from its folder, the factory found
// for the tool type, an instance made and asked for the tool interface, each through the
// platform's plug-in calls. Every reference the host took is released at the end of the scope,
// which lets the platform unload the bundle's code again.

#include <gtest/gtest.h>

#include <filesystem>

#include "Memo/QV_ToolPlugin.h"
#include "Platform/CoreFoundation/PlugInRegistry.h"
#include "Support/Bundles/PlugInFiles.h"

namespace memotest {

inline const std::filesystem::path kMemoBundle = QV_MEMO_BUNDLE;
inline const std::filesystem::path kMemoCode = kMemoBundle / "Contents" / "Linux" / "Memo.so";

// The instances the platform counts for the factory.
inline CFIndex accountedInstances(CFUUIDRef factory) {
    return qvplat::PlugInRegistry::the().instanceCount(*qvplat::objectCast<qvplat::UUID>(factory));
}

// Unloads what the last Release left for the next plug-in call, as any host call would.
inline void nextPlugInCall() {
    CFRelease(CFPlugInFindFactoriesForPlugInType(QV_ToolPluginTypeID()));
}

class LoadedMemo {
public:
    LoadedMemo() {
        plugIn_ = bundletest::plugInAt(kMemoBundle);
        EXPECT_NE(plugIn_, nullptr) << "the Memo bundle is built at " << kMemoBundle;
        // Copies of the bundle that tests made may serve the type too.
        CFArrayRef factories = CFPlugInFindFactoriesForPlugInType(QV_ToolPluginTypeID());
        for (CFIndex i = 0; i < CFArrayGetCount(factories); ++i) {
            auto factory = static_cast<CFUUIDRef>(CFArrayGetValueAtIndex(factories, i));
            if (CFEqual(factory, QV_ToolPluginFactoryID())) {
                instance_ = CFPlugInInstanceCreate(nullptr, factory, QV_ToolPluginTypeID());
            }
        }
        CFRelease(factories);
        EXPECT_NE(instance_, nullptr);
        if (!instance_) return;
        // The factory's own reference is the host's to give back, like each query's.
        references_ = 1;
        void* asked = nullptr;
        EXPECT_EQ(query(QV_ToolInterfaceID(), &asked), S_OK);
        tool_ = asked ? QV_ToolInterfaceOf(asked) : nullptr;
    }
    ~LoadedMemo() {
        while (references_ > 0) release();
    }
    LoadedMemo(const LoadedMemo&) = delete;
    LoadedMemo& operator=(const LoadedMemo&) = delete;

    void* instance() const { return instance_; }
    // The tool interface's table; the tool entries take no instance.
    const QV_ToolInterface& tool() const { return *tool_; }
    CFBundleRef bundle() const { return CFPlugInGetBundle(plugIn_); }

    HRESULT query(CFUUIDRef interface, void** out) {
        const HRESULT status = QV_ToolInterfaceOf(instance_)->unknown.QueryInterface(
            instance_, CFUUIDGetUUIDBytes(interface), out);
        if (status == S_OK) ++references_;
        return status;
    }
    // Releases one of the references the host holds; the fixture gives back the rest.
    ULONG release() {
        --references_;
        return QV_ToolInterfaceOf(instance_)->unknown.Release(instance_);
    }
    ULONG addRef() {
        ++references_;
        return QV_ToolInterfaceOf(instance_)->unknown.AddRef(instance_);
    }

private:
    CFPlugInRef plugIn_ = nullptr;
    void* instance_ = nullptr;
    const QV_ToolInterface* tool_ = nullptr;
    int references_ = 0;
};

}  // namespace memotest
