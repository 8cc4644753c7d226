// The test host: it loads the probe bundle that the build makes, through the plug-in calls.

#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/CoreFoundation/PlugInRegistry.h"
#include "Platform/CoreFoundation/String.h"
#include "Support/Bundles/PlugInFiles.h"
#include "Support/Bundles/ProbeInterface.h"
#include "Support/LabelledCase.h"

namespace {

namespace fs = std::filesystem;
using bundletest::altered;
using bundletest::fileBytes;
using bundletest::isLoaded;
using bundletest::plugInAt;
using bundletest::writeFile;
using qvplat::Owned;
using qvplat::String;
using testing::HasSubstr;

const fs::path kProbe = QV_PROBE_BUNDLE;
const fs::path kProbeCode = kProbe / "Contents" / "Linux" / "Probe.so";

fs::path home() { return std::getenv("HOME"); }

CFIndex accountedInstances(CFUUIDRef factory) {
    return qvplat::PlugInRegistry::the().instanceCount(*qvplat::objectCast<qvplat::UUID>(factory));
}

// The factory UUIDs the array holds, as text.
std::vector<std::string> uuidTexts(const Owned<CFArrayRef>& factories) {
    std::vector<std::string> texts;
    for (CFIndex i = 0; i < CFArrayGetCount(factories.get()); ++i) {
        auto uuid = static_cast<CFUUIDRef>(CFArrayGetValueAtIndex(factories.get(), i));
        Owned<CFStringRef> text(CFUUIDCreateString(nullptr, uuid));
        texts.push_back(String::toUTF8(text.get()));
    }
    return texts;
}

std::string textOf(CFUUIDRef uuid) {
    Owned<CFStringRef> text(CFUUIDCreateString(nullptr, uuid));
    return String::toUTF8(text.get());
}

std::string freshUUID() { return textOf(Owned<CFUUIDRef>(CFUUIDCreate(nullptr)).get()); }

// Unloads what the last Release left for the next plug-in call, as any host call would.
void nextPlugInCall() { Owned<CFArrayRef>(CFPlugInFindFactoriesForPlugInType(probe::TypeID())); }

HRESULT query(void* instance, CFUUIDRef interface, void** out) {
    return probe::TableOf(instance)->unknown.QueryInterface(instance, CFUUIDGetUUIDBytes(interface),
                                                            out);
}

ULONG release(void* instance) { return probe::TableOf(instance)->unknown.Release(instance); }

std::string infoPlist(const std::string& entries) {
    return "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

std::string key(const std::string& name, const std::string& value) {
    return "<key>" + name + "</key>" + value;
}

std::string text(const std::string& value) { return "<string>" + value + "</string>"; }

// CFPlugInFactories with one factory, and CFPlugInTypes with that factory for one type.
std::string registration(const std::string& factory, const std::string& function,
                         const std::string& type) {
    return key("CFPlugInFactories", "<dict>" + key(factory, text(function)) + "</dict>") +
           key("CFPlugInTypes",
               "<dict>" + key(type, "<array>" + text(factory) + "</array>") + "</dict>");
}

class CFPlugInTest : public testing::Test {
protected:
    void SetUp() override {
        plugIn_ = plugInAt(kProbe);
        ASSERT_NE(plugIn_, nullptr) << "the probe bundle is built at " << kProbe;
    }
    void TearDown() override {
        nextPlugInCall();
        EXPECT_FALSE(isLoaded(kProbeCode)) << "the test left the probe's code loaded";
    }

    void* newInstance() {
        return CFPlugInInstanceCreate(nullptr, probe::FactoryID(), probe::TypeID());
    }

    CFPlugInRef plugIn_ = nullptr;
};

TEST_F(CFPlugInTest, CreateRegistersTheFactoriesAndTypesOfTheInfoPlistWithoutLoadingCode) {
    EXPECT_EQ(CFGetTypeID(plugIn_), CFPlugInGetTypeID());
    EXPECT_EQ(CFPlugInGetTypeID(), CFBundleGetTypeID());
    CFBundleRef bundle = CFPlugInGetBundle(plugIn_);
    EXPECT_EQ(String::toUTF8(CFBundleGetIdentifier(bundle)), "jp.quenvar.tests.probe");
    Owned<CFStringRef> greeting(
        CFBundleCopyLocalizedString(bundle, CFSTR("Greeting"), nullptr, nullptr));
    EXPECT_EQ(String::toUTF8(greeting.get()), "Hello from the probe")
        << "the bundle's resources are its Contents/Resources";
    EXPECT_FALSE(isLoaded(kProbeCode)) << "code is loaded on first use only";

    EXPECT_EQ(plugInAt(kProbe), plugIn_) << "a second Create answers the same plug-in";
    const std::vector<std::string> factory = {textOf(probe::FactoryID())};
    EXPECT_EQ(uuidTexts(Owned<CFArrayRef>(CFPlugInFindFactoriesForPlugInType(probe::TypeID()))),
              factory)
        << "registered once, however often the plug-in is made";
    EXPECT_EQ(uuidTexts(Owned<CFArrayRef>(
                  CFPlugInFindFactoriesForPlugInTypeInPlugIn(probe::UnservedTypeID(), plugIn_))),
              factory);
    Owned<CFArrayRef> none(CFPlugInFindFactoriesForPlugInType(probe::InterfaceID()));
    ASSERT_NE(none.get(), nullptr);
    EXPECT_EQ(CFArrayGetCount(none.get()), 0);
}

TEST_F(CFPlugInTest, BothInterfacesAnswerTheSameInstanceAndTheLastReleaseEndsItsAccounting) {
    void* instance = newInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(isLoaded(kProbeCode));
    EXPECT_EQ(accountedInstances(probe::FactoryID()), 1);
    EXPECT_EQ(probe::TableOf(instance)->unknown._reserved, nullptr);

    void* asProbe = &asProbe;
    void* asUnknown = &asUnknown;
    EXPECT_EQ(query(instance, probe::InterfaceID(), &asProbe), S_OK);
    EXPECT_EQ(query(instance, IUnknownUUID, &asUnknown), S_OK);
    EXPECT_EQ(asProbe, instance);
    EXPECT_EQ(asUnknown, instance);
    EXPECT_EQ(probe::TableOf(instance)->unknown.AddRef(instance), 4u)
        << "each query added one reference to the one the factory gave";
    EXPECT_STREQ(probe::TableOf(asProbe)->Name(asProbe), "Probe");

    void* other = &other;
    EXPECT_EQ(query(instance, probe::TypeID(), &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(accountedInstances(probe::FactoryID()), 1) << "references are not instances";

    for (ULONG left : {3u, 2u, 1u}) EXPECT_EQ(release(instance), left);
    EXPECT_EQ(release(instance), 0u);
    EXPECT_EQ(accountedInstances(probe::FactoryID()), 0);
    EXPECT_TRUE(isLoaded(kProbeCode)) << "the last Release still runs in the probe's code";
    nextPlugInCall();
    EXPECT_FALSE(isLoaded(kProbeCode)) << "the next plug-in call unloads unused code";
}

TEST_F(CFPlugInTest, CodeStaysLoadedWhileAnyInstanceLivesAndComesBackForANewOne) {
    void* first = newInstance();
    void* second = newInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(accountedInstances(probe::FactoryID()), 2);
    EXPECT_EQ(release(first), 0u);
    nextPlugInCall();
    EXPECT_TRUE(isLoaded(kProbeCode)) << "the second instance still uses the code";
    EXPECT_EQ(accountedInstances(probe::FactoryID()), 1);
    EXPECT_EQ(release(second), 0u);
    nextPlugInCall();
    EXPECT_FALSE(isLoaded(kProbeCode));

    void* again = newInstance();
    ASSERT_NE(again, nullptr) << "unloaded code is loaded again for a new instance";
    EXPECT_STREQ(probe::TableOf(again)->Name(again), "Probe");
    EXPECT_EQ(release(again), 0u);
}

TEST_F(CFPlugInTest, AFactoryMakesNothingOfATypeItDoesNotServe) {
    struct Ask {
        const char* label;
        CFUUIDRef factory;
        CFUUIDRef type;
        std::string reason;
        bool codeRuns;
    };
    Owned<CFUUIDRef> unknownFactory(CFUUIDCreate(nullptr));
    const Ask asks[] = {
        {"a type the Info.plist registers but the factory does not make", probe::FactoryID(),
         probe::UnservedTypeID(), "its function QV_ProbeFactory made none", true},
        {"a type the Info.plist does not register", probe::FactoryID(), probe::InterfaceID(),
         "its plug-in does not register it for that type", false},
        {"a factory nobody registers", unknownFactory.get(), probe::TypeID(),
         "no plug-in registers that factory", false},
    };
    for (const Ask& ask : asks) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(CFPlugInInstanceCreate(nullptr, ask.factory, ask.type), nullptr) << ask.label;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_THAT(messages, HasSubstr("no instance of type " + textOf(ask.type) +
                                        " from factory " + textOf(ask.factory)))
            << ask.label;
        EXPECT_THAT(messages, HasSubstr(ask.reason)) << ask.label;
        EXPECT_EQ(accountedInstances(probe::FactoryID()), 0) << ask.label;
        EXPECT_FALSE(isLoaded(kProbeCode))
            << ask.label
            << (ask.codeRuns ? ": unused code is unloaded once the factory returns"
                             : ": the factory is not even loaded");
    }
}

TEST_F(CFPlugInTest, TheBundleExportsTheFactoryUnderItsPlainNameAlone) {
    const std::set<std::string> exported = bundletest::exportedNames(kProbeCode);
    EXPECT_EQ(exported, std::set<std::string>{"QV_ProbeFactory"})
        << "the entries are reached through the interface table only";
}

// A bundle written to the home folder: its Info.plist entries and, unless there is none, its
// executable Contents/Linux/Damaged.so.
struct DamagedBundle {
    const char* label;
    std::string entries;
    std::optional<std::string> executable;
    std::string reason;
};

fs::path writeBundle(const std::string& name, const std::string& entries,
                     const std::optional<std::string>& executable) {
    const fs::path folder = home() / (name + ".qvtool");
    writeFile(folder / "Contents" / "Info.plist", infoPlist(entries));
    if (executable) writeFile(folder / "Contents" / "Linux" / "Damaged.so", *executable);
    return folder;
}

std::string probeHeader() { return fileBytes(kProbeCode).substr(0, sizeof(Elf64_Ehdr)); }

// Each registers `factory` for `type`, if it registers anything.
std::vector<DamagedBundle> damagedBundles(const std::string& factory, const std::string& type) {
    const std::string executable = key("CFBundleExecutable", text("Damaged.so"));
    const std::string named = executable + registration(factory, "QV_ProbeFactory", type);
    const std::string code = fileBytes(kProbeCode);
    const auto [otherMachine, otherMachineName] = bundletest::forOtherMachine(probeHeader());
    return {
        {"no executable named", registration(factory, "QV_ProbeFactory", type), code,
         "it names no executable (CFBundleExecutable)"},
        {"the named executable missing", named, std::nullopt,
         "the executable its CFBundleExecutable names is not a file in Contents/Linux"},
        {"an empty executable", named, "", "Damaged.so: it is not an ELF file"},
        {"a script as executable", named, "#!/bin/sh\necho not a library\n",
         "Damaged.so: it is not an ELF file"},
        {"an executable for another machine", named, otherMachine,
         "Damaged.so: it is built for " + otherMachineName + ", 64-bit, little-endian"},
        {"a 32-bit executable", named, altered(probeHeader(), EI_CLASS, ELFCLASS32),
         ", 32-bit, little-endian, and this process runs "},
        {"a big-endian executable", named, altered(probeHeader(), EI_DATA, ELFDATA2MSB),
         ", big-endian, and this process runs "},
        {"a program instead of a shared object", named,
         altered(probeHeader(), offsetof(Elf64_Ehdr, e_type), ET_EXEC),
         "Damaged.so: it is not a shared object"},
        {"dynamic registration asked for", named + key("CFPlugInDynamicRegistration", text("YES")),
         code, "it asks for dynamic registration"},
        {"a factory key that is no UUID",
         executable + registration("not-a-uuid", "QV_ProbeFactory", type), code,
         "a factory needs a UUID and a function name"},
        {"a type served by a factory it does not register",
         executable +
             key("CFPlugInFactories",
                 "<dict>" + key(factory, text("QV_ProbeFactory")) + "</dict>") +
             key("CFPlugInTypes",
                 "<dict>" + key(type, "<array>" + text(freshUUID()) + "</array>") + "</dict>"),
         code, "which its CFPlugInFactories does not register"},
        {"factories that are no dictionary",
         executable + key("CFPlugInFactories", "<array>" + text(factory) + "</array>"), code,
         "its CFPlugInFactories is not a dictionary"},
    };
}

TEST(CFPlugInRefusal, DamagedBundlesAreRefusedWithTheirReasonAndRegisterNothing) {
    Owned<CFUUIDRef> factory(CFUUIDCreate(nullptr));
    Owned<CFUUIDRef> type(CFUUIDCreate(nullptr));
    for (const DamagedBundle& damaged : damagedBundles(textOf(factory.get()), textOf(type.get()))) {
        const fs::path folder = writeBundle(damaged.label, damaged.entries, damaged.executable);
        testing::internal::CaptureStderr();
        EXPECT_EQ(plugInAt(folder), nullptr) << damaged.label;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_THAT(messages,
                    HasSubstr("CFPlugIn: refusing " + fs::canonical(folder).string() + ": "))
            << damaged.label;
        EXPECT_THAT(messages, HasSubstr(damaged.reason)) << damaged.label;
    }
    EXPECT_TRUE(
        uuidTexts(Owned<CFArrayRef>(CFPlugInFindFactoriesForPlugInType(type.get()))).empty());
    testing::internal::CaptureStderr();
    EXPECT_EQ(CFPlugInInstanceCreate(nullptr, factory.get(), type.get()), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("no plug-in registers that factory"));
}

TEST(CFPlugInRefusal, AFactoryFunctionTheExecutableDoesNotExportMakesNoInstance) {
    Owned<CFUUIDRef> type(CFUUIDCreate(nullptr));
    // A hidden function of the probe, a function of a library it uses, and a name nowhere.
    for (const char* function : {"ProbeQueryInterface", "CFRetain", "NoSuchFactory"}) {
        Owned<CFUUIDRef> factory(CFUUIDCreate(nullptr));
        const fs::path folder =
            writeBundle(function,
                        key("CFBundleExecutable", text("Damaged.so")) +
                            registration(textOf(factory.get()), function, textOf(type.get())),
                        fileBytes(kProbeCode));
        ASSERT_NE(plugInAt(folder), nullptr) << function << ": names are looked up on first use";
        testing::internal::CaptureStderr();
        EXPECT_EQ(CFPlugInInstanceCreate(nullptr, factory.get(), type.get()), nullptr) << function;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_THAT(messages,
                    HasSubstr(" of " + fs::canonical(folder).string() +
                              ": it does not export a function named \"" + function + "\""))
            << function;
        EXPECT_FALSE(isLoaded(folder / "Contents" / "Linux" / "Damaged.so"))
            << function << ": code that made nothing is unloaded again";
    }
}

TEST(CFPlugInRefusal, AnExecutableTheLoaderRefusesMakesNoInstanceAndSaysWhy) {
    Owned<CFUUIDRef> factory(CFUUIDCreate(nullptr));
    Owned<CFUUIDRef> type(CFUUIDCreate(nullptr));
    // A header that fits, with nothing behind it.
    const fs::path folder =
        writeBundle("Truncated",
                    key("CFBundleExecutable", text("Damaged.so")) +
                        registration(textOf(factory.get()), "QV_ProbeFactory", textOf(type.get())),
                    probeHeader());
    ASSERT_NE(plugInAt(folder), nullptr) << "the header alone fits this process";
    testing::internal::CaptureStderr();
    EXPECT_EQ(CFPlugInInstanceCreate(nullptr, factory.get(), type.get()), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    // The loader's own words, which start with the file.
    EXPECT_THAT(messages,
                HasSubstr(" of " + fs::canonical(folder).string() + ": " +
                          fs::canonical(folder).string() + "/Contents/Linux/Damaged.so: "));
}

TEST_F(CFPlugInTest, AFactoryAnotherPlugInRegisteredFirstIsRefused) {
    const fs::path copy = home() / "Copy.qvtool";
    writeFile(copy / "Contents" / "Info.plist", fileBytes(kProbe / "Contents" / "Info.plist"));
    writeFile(copy / "Contents" / "Linux" / "Probe.so", fileBytes(kProbeCode));
    testing::internal::CaptureStderr();
    EXPECT_EQ(plugInAt(copy), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_THAT(messages, HasSubstr("refusing " + fs::canonical(copy).string() + ": its factory " +
                                    textOf(probe::FactoryID()) + " is registered already by " +
                                    fs::canonical(kProbe).string()));
    EXPECT_EQ(uuidTexts(Owned<CFArrayRef>(CFPlugInFindFactoriesForPlugInType(probe::TypeID()))),
              std::vector<std::string>{textOf(probe::FactoryID())});
}

}  // namespace
