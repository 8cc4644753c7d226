// The Memo bundle's entry as a host meets it: the factory found through its registration, the
// instances and their interface, the tool entries' answers without a tool object, the names the
// code exports, and damaged copies of the bundle refused.

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Support/Bundles/PlugInFiles.h"
#include "Support/Memo/LoadedMemo.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"
#include "Support/QV_Lib/Tool/RecordingHost.h"
#include "Support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using memotest::accountedInstances;
using memotest::kMemoBundle;
using memotest::kMemoCode;
using memotest::LoadedMemo;
using qvplat::Owned;
using qvplat::String;
using testing::HasSubstr;

// The standard text form of a UUID, as Info.plist files write it. copyOfMemo relies on this to
// find the factory's UUID in the file.
std::string textOf(CFUUIDRef uuid) {
    Owned<CFStringRef> text(CFUUIDCreateString(nullptr, uuid));
    return String::toUTF8(text.get());
}

class QV_ToolPluginTest : public testing::Test {
protected:
    // Runs after the test body has destroyed its LoadedMemo. The last release leaves the code
    // loaded until the next plug-in call, so that call is made before the check.
    void TearDown() override {
        memotest::nextPlugInCall();
        EXPECT_FALSE(bundletest::isLoaded(kMemoCode)) << "the test left the Memo's code loaded";
    }
};

TEST_F(QV_ToolPluginTest, BothInterfacesAnswerTheSameInstanceAndTheLastReleaseEndsItsAccounting) {
    {
        // The inner block ends the fixture before the unload check that follows it.
        LoadedMemo memo;
        ASSERT_NE(memo.instance(), nullptr);
        EXPECT_EQ(accountedInstances(QV_ToolPluginFactoryID()), 1);
        // The instance pointer a host holds is the address of this record, so the cast exposes its
        // table and reference count.
        const auto* record = static_cast<QV_ToolPluginInstance*>(memo.instance());
        EXPECT_EQ(record->mTable, &memo.tool()) << "the table the query handed out";
        EXPECT_TRUE(CFEqual(record->mFactoryID, QV_ToolPluginFactoryID()));
        EXPECT_EQ(memo.tool().unknown._reserved, nullptr);
        EXPECT_EQ(record->mRefCount, 2) << "the factory's reference and the fixture's query";

        // Each out-pointer starts as its own address, a value that is neither null nor an
        // instance. A query that wrote nothing would thus be noticed.
        void* asTool = &asTool;
        void* asUnknown = &asUnknown;
        EXPECT_EQ(memo.query(QV_ToolInterfaceID(), &asTool), S_OK);
        EXPECT_EQ(memo.query(IUnknownUUID, &asUnknown), S_OK);
        EXPECT_EQ(asTool, memo.instance());
        EXPECT_EQ(asUnknown, memo.instance());
        // The count goes from 2 to 4 with the two queries, and this call makes it 5.
        EXPECT_EQ(memo.addRef(), 5u) << "each query added one reference";

        void* other = &other;
        // A plug-in type is not an interface. The refused query must set the pointer to null and
        // add no reference, which is why the next release gives 4 and not 5.
        EXPECT_EQ(memo.query(QV_ToolPluginTypeID(), &other), E_NOINTERFACE);
        EXPECT_EQ(other, nullptr);
        EXPECT_EQ(memo.release(), 4u);
        EXPECT_EQ(accountedInstances(QV_ToolPluginFactoryID()), 1)
            << "references are not instances";
        // From 4 the releases answer 3, 2 and 1. The one after them answers 0 and ends the
        // instance, so neither the record nor the table may be used from there on.
        for (ULONG left : {3u, 2u, 1u}) EXPECT_EQ(memo.release(), left);
        EXPECT_EQ(memo.release(), 0u);
        EXPECT_EQ(accountedInstances(QV_ToolPluginFactoryID()), 0);
    }
    memotest::nextPlugInCall();
    EXPECT_FALSE(bundletest::isLoaded(kMemoCode)) << "nothing uses the code once the count is 0";
}

TEST_F(QV_ToolPluginTest, TheFactoryMakesNothingForAnotherType) {
    LoadedMemo memo;
    // RTLD_NOLOAD finds the code only if it is already loaded, but still adds a reference to it.
    // The dlclose at the end gives that back; without it TearDown would find the code loaded.
    void* code = dlopen(kMemoCode.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(code, nullptr);
    // The declared function serves only for its type; the address comes from the bundle. Calling
    // it directly passes by the platform's lookup, so types that the bundle does not register can
    // be tried.
    auto factory =
        reinterpret_cast<decltype(&QV_ToolPluginFactory)>(dlsym(code, "QV_ToolPluginFactory"));
    ASSERT_NE(factory, nullptr);
    // Three valid UUIDs that play other roles: an interface, the factory itself and the base
    // interface. None is the plug-in type.
    for (CFUUIDRef type : {QV_ToolInterfaceID(), QV_ToolPluginFactoryID(), IUnknownUUID}) {
        EXPECT_EQ(factory(nullptr, type), nullptr) << textOf(type);
    }
    EXPECT_EQ(accountedInstances(QV_ToolPluginFactoryID()), 1) << "the fixture's instance alone";

    QV_ToolPluginInstance* made = factory(nullptr, QV_ToolPluginTypeID());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(static_cast<void*>(made), memo.instance());
    // The single reference belongs to the caller, so one Release ends the instance and the
    // accounting falls from 2 back to 1.
    EXPECT_EQ(made->mRefCount, 1);
    EXPECT_EQ(accountedInstances(QV_ToolPluginFactoryID()), 2);
    EXPECT_EQ(made->mTable->unknown.Release(made), 0u);
    EXPECT_EQ(accountedInstances(QV_ToolPluginFactoryID()), 1);
    dlclose(code);
}

// One tool entry called without a tool object, and what it answers as a number.
struct FixedAnswer {
    const char* entry;
    // The entries return pointers, booleans, status codes or nothing. Each call turns its result
    // into a long so that one loop can compare them all.
    std::function<long(const QV_ToolInterface&)> call;
    long answer;
};

// Out-parameters hold sentinels: an entry without a tool object writes none of them.
std::vector<FixedAnswer> fixedAnswers(tooltest::RecordingHost& host, WindowRef window) {
    // Static, because the calls run after this function has returned and use these variables
    // without capturing them.
    static bool flag;
    static ControlRef view;
    static const void* data;
    static const FSSpec file{};
    // Set again each time the list is built, so the second phase starts with fresh sentinels. The
    // two pointers hold their own addresses, which no entry would produce by chance.
    flag = true;
    view = reinterpret_cast<ControlRef>(&view);
    data = &data;
    return {
        {"GetToolInfo", [](auto& t) { return t.GetToolInfo() ? 1L : 0L; }, 0},
        {"Create", [&host, window](auto& t) { return long{t.Create(&host.mTable, window)}; }, -900},
        {"NeedActiveForClose", [](auto& t) { return long{t.NeedActiveForClose()}; }, 0},
        {"Close", [](auto& t) { return long{t.Close()}; }, 0},
        {"Destroy", [](auto& t) { return t.Destroy(), 0L; }, 0},
        {"Activate", [](auto& t) { return long{t.Activate()}; }, -900},
        {"Deactivate", [](auto& t) { return t.Deactivate(), 0L; }, 0},
        {"WindowActivate", [](auto& t) { return long{t.WindowActivate()}; }, -900},
        {"WindowDeactivate", [](auto& t) { return t.WindowDeactivate(), 0L; }, 0},
        {"ChangePhoneSetting", [](auto& t) { return long{t.ChangePhoneSetting(nullptr)}; }, 0},
        {"CanOpenFile", [](auto& t) { return long{t.CanOpenFile(&file, &flag)} + (flag ? 0 : 10); },
         0},
        {"ReqOpenFile", [](auto& t) { return long{t.ReqOpenFile(&file)}; }, 0},
        {"PrefStart",
         [window](auto& t) {
             // The status is kept until the sentinel has been checked. If the view was written,
             // the call answers 10, which differs from the expected -9874 and fails the
             // comparison.
             const long status = t.PrefStart(window, &view);
             return view == reinterpret_cast<ControlRef>(&view) ? status : 10;
         },
         -9874},
        {"PrefEnd", [](auto& t) { return t.PrefEnd(), 0L; }, 0},
        {"CanSync", [](auto& t) { return long{t.CanSync()}; }, 0},
        {"Synchronize", [](auto& t) { return long{t.Synchronize()}; }, 0},
        {"ActOnRequest", [](auto& t) { return long{t.ActOnRequest(1, &flag)}; }, 0},
        {"DataOnRequest",
         [](auto& t) {
             // The same device as for PrefStart: a changed data pointer turns the answer into 10
             // where 0 is expected.
             const long answer = t.DataOnRequest(1, &flag, &data);
             return data == &data ? answer : 10;
         },
         0},
    };
}

TEST_F(QV_ToolPluginTest, EveryToolEntryAnswersItsFixedValueBeforeInitializeAndAfterFinalize) {
    LoadedMemo memo;
    tooltest::RecordingHost host;
    windowtest::OwnedWindow window;
    const QV_ToolInterface& tool = memo.tool();
    // The same list runs twice, with one Initialize and Finalize between the passes, to show that
    // Finalize returns the tool to the state it had before.
    for (const char* phase : {"before Initialize", "after Finalize"}) {
        for (const FixedAnswer& each : fixedAnswers(host, window)) {
            EXPECT_EQ(each.call(tool), each.answer) << each.entry << " " << phase;
        }
        // Create was given the host's table, so an empty record shows that it failed before
        // calling anything in it.
        EXPECT_TRUE(host.mCalls.empty()) << phase << ": the host was called";
        if (std::string(phase) == "before Initialize") {
            ASSERT_EQ(tool.Initialize(memo.bundle()), noErr);
            // Proves that a tool object existed in between; otherwise the second pass would only
            // repeat the first.
            ASSERT_NE(tool.GetToolInfo(), nullptr);
            tool.Finalize();
        }
    }
}

TEST_F(QV_ToolPluginTest, InitializeMakesOneToolObjectHoweverOftenItIsCalled) {
    LoadedMemo memo;
    const QV_ToolInterface& tool = memo.tool();
    ASSERT_EQ(tool.Initialize(memo.bundle()), noErr);
    QV_ToolInfo* info = tool.GetToolInfo();
    ASSERT_NE(info, nullptr);
    // Kept aside to compare after the repeated calls: a rebuilt menu bar inside the same record
    // would show as a different handle.
    const Handle menuBar = info->mMenuBar;
    EXPECT_EQ(tool.Initialize(memo.bundle()), noErr);
    // With the object already made, even null is answered with noErr.
    EXPECT_EQ(tool.Initialize(nullptr), noErr) << "not even a bundle is looked at";
    EXPECT_EQ(tool.GetToolInfo(), info);
    EXPECT_EQ(info->mMenuBar, menuBar) << "the menu bar is made once";
    tool.Finalize();
    EXPECT_EQ(tool.GetToolInfo(), nullptr);
    // A second Finalize finds no tool object and has to return without doing anything.
    tool.Finalize();
}

TEST_F(QV_ToolPluginTest, TheInformationRecordComesFromTheBundlesInfoPlistAndStrings) {
    struct Language {
        const char* name;
        const char* label;
        const char* description;
    };
    for (const Language& language : {Language{"ja", "メモ", "メモを書いて保存します。"},
                                     Language{"en", "Memo", "Writes and keeps memos."}}) {
        // Declared before the bundle is loaded, and so destroyed after it: the language stays the
        // same from loading to Finalize, and each round reads its own strings.
        ScopedEnvironment environment({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
        setenv("LANGUAGE", language.name, 1);
        LoadedMemo memo;
        const QV_ToolInterface& tool = memo.tool();
        ASSERT_EQ(tool.Initialize(memo.bundle()), noErr);
        // The record belongs to the tool and is gone after Finalize, so every check through this
        // reference comes before that call.
        const QV_ToolInfo& info = *tool.GetToolInfo();
        EXPECT_EQ(String::toUTF8(info.mIdentifier), "jp.quenvar.tool.memo");
        EXPECT_EQ(info.mSignature, 'QVMM');
        EXPECT_EQ(String::toUTF8(info.mLabel), language.label) << language.name;
        EXPECT_EQ(String::toUTF8(info.mDescription), language.description) << language.name;
        EXPECT_NE(info.mIcon, nullptr) << "the bundle's Tool.icns";
        EXPECT_NE(info.mMenuBar, nullptr);
        EXPECT_EQ(info.mSequence, 300);
        EXPECT_EQ(info.mFlags, 0x20u);
        EXPECT_FALSE(info.mByteFlag);
        tool.Finalize();
    }
}

TEST_F(QV_ToolPluginTest, TheCodeExportsTheFactoryAndTheEntriesUnderTheirPlainNamesAlone) {
    // Compared as whole sets, so a missing name and an extra one both fail. The names are
    // unmangled, which requires C linkage, and an entry added to the bundle has to be added here
    // too.
    const std::set<std::string> entries = {
        "QV_ToolPluginFactory",
        "QV_ToolPluginQueryInterface",
        "QV_ToolPluginAddRef",
        "QV_ToolPluginRelease",
        "QV_ToolPluginInitialize",
        "QV_ToolPluginFinalize",
        "QV_ToolPluginGetToolInfo",
        "QV_ToolPluginCreate",
        "QV_ToolPluginNeedActiveForClose",
        "QV_ToolPluginClose",
        "QV_ToolPluginDestroy",
        "QV_ToolPluginActivate",
        "QV_ToolPluginDeactivate",
        "QV_ToolPluginWindowActivate",
        "QV_ToolPluginWindowDeactivate",
        "QV_ToolPluginChangePhoneSetting",
        "QV_ToolPluginCanOpenFile",
        "QV_ToolPluginReqOpenFile",
        "QV_ToolPluginPrefStart",
        "QV_ToolPluginPrefEnd",
        "QV_ToolPluginCanSync",
        "QV_ToolPluginSynchronize",
        "QV_ToolPluginActOnRequest",
        "QV_ToolPluginDataOnRequest",
    };
    EXPECT_EQ(bundletest::exportedNames(kMemoCode), entries)
        << "the framework inside stays hidden from other bundles and the host";
}

// A copy of the built bundle in the home folder under its own factory UUID, so that it does not
// collide with the real bundle's registration.
struct MemoCopy {
    // The bundle's root, under HOME and named after the test case.
    fs::path folder;
    // The copy's own factory UUID as text, ready to be put into an Info.plist.
    std::string factory;
};

MemoCopy copyOfMemo(const std::string& name) {
    MemoCopy copy{fs::path(std::getenv("HOME")) / (name + ".qvtool"),
                  textOf(Owned<CFUUIDRef>(CFUUIDCreate(nullptr)).get())};
    // Existing files are not overwritten but reported as an error, so each copy needs a name not
    // yet used in the home folder.
    fs::copy(kMemoBundle, copy.folder, fs::copy_options::recursive);
    std::string info = bundletest::fileBytes(kMemoBundle / "Contents" / "Info.plist");
    const std::string real = textOf(QV_ToolPluginFactoryID());
    // The UUID occurs more than once: as the factory's key and in the list of factories for a
    // type. All must change together, or the type would point to a factory that the copy does not
    // register. The search goes on from the replaced place and ends because the new UUID differs
    // from the real one.
    for (auto at = info.find(real); at != std::string::npos; at = info.find(real, at)) {
        info.replace(at, real.size(), copy.factory);
    }
    bundletest::writeFile(copy.folder / "Contents" / "Info.plist", info);
    return copy;
}

// The caller owns the UUID. It is built from the same text that was written to the copy's
// Info.plist, so it names that copy's factory.
Owned<CFUUIDRef> factoryOf(const MemoCopy& copy) {
    Owned<CFStringRef> text(String::fromUTF8(copy.factory));
    return Owned<CFUUIDRef>(CFUUIDCreateFromString(nullptr, text.get()));
}

fs::path codeOf(const MemoCopy& copy) { return copy.folder / "Contents" / "Linux" / "Memo.so"; }

void replaceInInfoPlist(const MemoCopy& copy, const std::string& from, const std::string& to) {
    const fs::path file = copy.folder / "Contents" / "Info.plist";
    std::string info = bundletest::fileBytes(file);
    // Replaces the first occurrence. If the text is not found, replace throws for the position
    // npos, so a changed Info.plist stops the test instead of leaving the copy unaltered.
    info.replace(info.find(from), from.size(), to);
    bundletest::writeFile(file, info);
}

std::string refusal(const MemoCopy& copy) {
    // The path is made canonical, so links in the home folder's path do not spoil the comparison.
    // The bundle folder has to exist for that.
    return "CFPlugIn: refusing " + fs::canonical(copy.folder).string() + ": ";
}

TEST_F(QV_ToolPluginTest, CopiesThatCannotBeLoadedAreRefusedWithTheirReason) {
    const MemoCopy noCode = copyOfMemo("NoExecutable");
    fs::remove(codeOf(noCode));
    const MemoCopy otherMachine = copyOfMemo("OtherMachine");
    // Returns the altered bytes together with the name of the machine they now claim, which the
    // expected message repeats.
    const auto [code, machine] =
        bundletest::forOtherMachine(bundletest::fileBytes(codeOf(otherMachine)));
    bundletest::writeFile(codeOf(otherMachine), code);
    struct Case {
        // A reference, not a copy: the bundles are declared above and outlive the loop.
        const MemoCopy& copy;
        std::string reason;
    };
    for (const Case& each :
         {Case{noCode,
               "the executable its CFBundleExecutable names is not a file in Contents/Linux"},
          Case{otherMachine, "Memo.so: it is built for " + machine}}) {
        testing::internal::CaptureStderr();
        // Refused as soon as the bundle is opened, so its factory is never registered. That is why
        // the instance call below fails with a different message.
        EXPECT_EQ(bundletest::plugInAt(each.copy.folder), nullptr) << each.copy.folder;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_THAT(messages, HasSubstr(refusal(each.copy))) << each.copy.folder;
        EXPECT_THAT(messages, HasSubstr(each.reason)) << each.copy.folder;
        const Owned<CFUUIDRef> factory = factoryOf(each.copy);
        // Captured anew, since each captured text is handed out once and the second message must
        // not be confused with the first.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CFPlugInInstanceCreate(nullptr, factory.get(), QV_ToolPluginTypeID()), nullptr);
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    HasSubstr("no plug-in registers that factory"));
    }
}

TEST_F(QV_ToolPluginTest, CopiesWhoseFactoryMakesNothingAreRefusedAtTheInstanceAndUnloaded) {
    // A fresh UUID that the tool's code does not know as a type.
    const Owned<CFUUIDRef> unserved(CFUUIDCreate(nullptr));
    const MemoCopy wrongName = copyOfMemo("WrongFactoryName");
    // Only the name in Info.plist changes. The code still exports QV_ToolPluginFactory, so looking
    // up the registered name fails once the code is loaded.
    replaceInInfoPlist(wrongName, "<string>QV_ToolPluginFactory</string>",
                       "<string>QV_MemoFactory</string>");
    const MemoCopy otherType = copyOfMemo("UnservedType");
    // Adds a type that the copy claims its factory can make. The platform then calls the factory,
    // which returns null for any type but its own. The searched text includes the line break and
    // tab, so it depends on the file's layout.
    replaceInInfoPlist(otherType, "<key>CFPlugInTypes</key>\n\t<dict>",
                       "<key>CFPlugInTypes</key>\n\t<dict><key>" + textOf(unserved.get()) +
                           "</key><array><string>" + otherType.factory + "</string></array>");
    struct Case {
        const MemoCopy& copy;
        CFUUIDRef type;
        std::string reason;
    };
    for (const Case& each :
         {Case{wrongName, QV_ToolPluginTypeID(),
               "it does not export a function named \"QV_MemoFactory\""},
          Case{otherType, unserved.get(), "its function QV_ToolPluginFactory made none"}}) {
        // Unlike the copies that are refused when opened, these are accepted, because nothing in
        // Info.plist alone shows the problem.
        ASSERT_NE(bundletest::plugInAt(each.copy.folder), nullptr)
            << each.copy.folder << ": the code is looked at on first use";
        const Owned<CFUUIDRef> factory = factoryOf(each.copy);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CFPlugInInstanceCreate(nullptr, factory.get(), each.type), nullptr);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_THAT(messages, HasSubstr(" of " + fs::canonical(each.copy.folder).string()))
            << each.copy.folder;
        EXPECT_THAT(messages, HasSubstr(each.reason)) << each.copy.folder;
        // A failed creation must leave no instance in the accounting, or the code would be kept
        // loaded for it.
        EXPECT_EQ(accountedInstances(factory.get()), 0);
        // Checked without another plug-in call in between: the failed attempt itself has to unload
        // the code it loaded.
        EXPECT_FALSE(bundletest::isLoaded(codeOf(each.copy)))
            << each.copy.folder << ": code that made nothing is unloaded again";
    }
}

}  // namespace
