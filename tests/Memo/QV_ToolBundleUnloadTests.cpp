// A bundle with its own copy of the framework, as a tool bundle has, loaded through the plug-in
// calls, used, and unloaded after its last instance: the classes its framework registered with
// the platform go with its code, and the next load registers them and makes their objects
// afresh.

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/HIToolbox/HIObjectClass.h"
#include "Support/Bundles/FrameworkProbeInterface.h"
#include "Support/Bundles/PlugInFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProbeBundle = QV_FRAMEWORK_PROBE_BUNDLE;
const fs::path kProbeCode = kProbeBundle / "Contents" / "Linux" / "FrameworkProbe.so";

// Every class the framework registers, each made by the probe.
const char* const kFrameworkClasses[] = {
    "com.orvel.quenvar.pushbuttontoolbaritem",
    "com.orvel.quenvar.searchfieldtoolbaritem",
    "com.orvel.quenvar.custombuttontoolbaritem",
    "jp.co.pellinor.customButton",
    "com.orvel.quenvar.clockview",
    "com.orvel.quenvar.chargetimer",
};

bool isRegistered(const char* classID) {
    CFStringRef id = CFStringCreateWithCString(nullptr, classID, kCFStringEncodingUTF8);
    const bool registered = qvplat::HIObjectClass::find(id) != nullptr;
    CFRelease(id);
    return registered;
}

// One instance of the probe, released at the end of the scope, which lets its code go.
class LoadedProbe {
public:
    LoadedProbe() {
        EXPECT_NE(bundletest::plugInAt(kProbeBundle), nullptr)
            << "the probe is built at " << kProbeBundle;
        instance_ =
            CFPlugInInstanceCreate(nullptr, frameworkprobe::FactoryID(), frameworkprobe::TypeID());
        EXPECT_NE(instance_, nullptr);
    }
    ~LoadedProbe() {
        if (instance_) frameworkprobe::TableOf(instance_)->unknown.Release(instance_);
    }
    LoadedProbe(const LoadedProbe&) = delete;
    LoadedProbe& operator=(const LoadedProbe&) = delete;

    UInt32 makeEach() const {
        return instance_ ? frameworkprobe::TableOf(instance_)->MakeEach(instance_) : 0;
    }

private:
    void* instance_ = nullptr;
};

// Unloads what the last Release left for the next plug-in call, as any host call would.
void nextPlugInCall() { CFRelease(CFPlugInFindFactoriesForPlugInType(frameworkprobe::TypeID())); }

TEST(QV_ToolBundleUnload, TheFrameworksClassesGoWithTheBundleAndComeBackWithTheNextLoad) {
    for (int load = 1; load <= 2; ++load) {
        {
            LoadedProbe probe;
            ASSERT_TRUE(bundletest::isLoaded(kProbeCode));
            EXPECT_EQ(probe.makeEach(), UInt32{frameworkprobe::kEverything})
                << "load " << load << " made one object of each class";
        }
        nextPlugInCall();
        ASSERT_FALSE(bundletest::isLoaded(kProbeCode)) << "load " << load;
        for (const char* classID : kFrameworkClasses) {
            EXPECT_FALSE(isRegistered(classID))
                << classID << " is left registered after unload " << load
                << ", with its handler in code that is gone";
        }
    }
}

}  // namespace
