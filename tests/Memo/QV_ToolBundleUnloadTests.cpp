// Bundles with their own copy of the framework, a probe's and the Memo tool's, loaded through the
// plug-in calls, used, and unloaded after their last instance: the classes their code
// registered with the platform go with it, and the next load registers them and makes their
// objects afresh.

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/HIToolbox/HIObjectClass.h"
#include "Support/Bundles/FrameworkProbeInterface.h"
#include "Support/Bundles/PlugInFiles.h"
#include "Support/Memo/LoadedMemo.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"
#include "Support/QV_Lib/Tool/RecordingHost.h"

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

// The memo pad's views are registered when the tool makes its content view.
TEST(QV_ToolBundleUnload, TheMemoPadsClassesGoWithTheMemoBundleAndComeBackWithTheNextLoad) {
    for (int load = 1; load <= 2; ++load) {
        {
            memotest::LoadedMemo memo;
            tooltest::RecordingHost host;
            windowtest::OwnedWindow mainWindow;
            const QV_ToolInterface& tool = memo.tool();
            ASSERT_EQ(tool.Initialize(memo.bundle()), noErr);
            ASSERT_EQ(tool.Create(&host.mTable, mainWindow.get()), noErr);
            EXPECT_TRUE(isRegistered("com.quenvar.memo.editor")) << "load " << load;
            EXPECT_TRUE(isRegistered("com.quenvar.memo.palette")) << "load " << load;
            tool.Destroy();
            tool.Finalize();
        }
        memotest::nextPlugInCall();
        ASSERT_FALSE(bundletest::isLoaded(memotest::kMemoCode)) << "load " << load;
        EXPECT_FALSE(isRegistered("com.quenvar.memo.editor")) << "after unload " << load;
        EXPECT_FALSE(isRegistered("com.quenvar.memo.palette")) << "after unload " << load;
    }
}

}  // namespace
