// Opening nibs in a bundle, finding their objects by name and kind, and closing them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/CoreFoundation/UnansweredFifo.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/HIToolbox/NibTestSupport.h"

namespace {

using nibtest::nib;
using nibtest::NibTest;
using nibtest::ScopedNib;
using nibtest::utf8;

std::string menuTitled(const std::string& title) {
    return nib("<menu name=\"Which\" title=\"" + title + "\"/>");
}

// The title of the menu "Which" in the bundle's nib "Tool", or the status that stopped it.
std::string whichNib(CFBundleRef bundle, CFStringRef nibName = CFSTR("Tool")) {
    IBNibRef ref = nullptr;
    if (OSStatus status = CreateNibReferenceWithCFBundle(bundle, nibName, &ref)) {
        return "status " + std::to_string(status);
    }
    ScopedNib opened(ref);
    MenuRef menu = nullptr;
    if (OSStatus status = CreateMenuFromNib(opened, CFSTR("Which"), &menu)) {
        return "status " + std::to_string(status);
    }
    CFStringRef title = nullptr;
    CopyMenuTitleAsCFString(menu, &title);
    std::string text = utf8(title);
    CFRelease(title);
    ReleaseMenu(menu);
    return text;
}

TEST_F(NibTest, OpensTheNibInTheBundlesResources) {
    writeNib(menuTitled("plain"));
    EXPECT_EQ(whichNib(bundle()), "plain");
}

TEST_F(NibTest, PrefersTheNibOfTheUsersLanguageThenTheDevelopmentRegions) {
    writeNib(menuTitled("unlocalized"));
    writeNib(menuTitled("English"), "Tool", "en");
    writeNib(menuTitled("Japanese"), "Tool", "ja");
    writeNib(menuTitled("German only"), "Other", "de");
    environment_.set("LANGUAGE", "ja");
    EXPECT_EQ(whichNib(bundle()), "Japanese");
    EXPECT_EQ(whichNib(bundle(), CFSTR("Other")),
              "status " + std::to_string(kIBCarbonRuntimeCantFindNibFile))
        << "a nib only in a language the user does not read is not found";
}

TEST_F(NibTest, FallsBackToTheDevelopmentRegionForAnotherLanguage) {
    writeNib(menuTitled("unlocalized"));
    writeNib(menuTitled("English"), "Tool", "en");
    environment_.set("LANGUAGE", "fr");
    EXPECT_EQ(whichNib(bundle()), "English");
}

TEST_F(NibTest, ReadsANibSavedAsAFolderWithItsObjectsInside) {
    nibtest::writeFile(resources() / "Tool.nib" / "objects.xml", menuTitled("folder"));
    EXPECT_EQ(whichNib(bundle()), "folder");
}

TEST_F(NibTest, CreateNibReferenceLooksInTheMainBundle) {
    writeNib(menuTitled("main"));
    bundle();
    environment_.set("QV_MAIN_BUNDLE", bundleFolder().string());
    IBNibRef ref = nullptr;
    ASSERT_EQ(CreateNibReference(CFSTR("Tool"), &ref), noErr);
    ScopedNib opened(ref);
    MenuRef menu = nullptr;
    EXPECT_EQ(CreateMenuFromNib(opened, CFSTR("Which"), &menu), noErr);
    ReleaseMenu(menu);
}

struct OpenCase {
    const char* label;
    // Writes what the case needs into the bundle's resources.
    std::function<void(const std::filesystem::path& resources)> prepare;
    const char* nibName;
    bool withBundle;
    bool withOut;
    OSStatus expected;
};
using qvtest::PrintTo;

void nothing(const std::filesystem::path&) {}

const OpenCase kOpenCases[] = {
    {"no such nib", nothing, "Tool", true, true, kIBCarbonRuntimeCantFindNibFile},
    {"a folder without its objects",
     [](const auto& resources) { std::filesystem::create_directories(resources / "Tool.nib"); },
     "Tool", true, true, kIBCarbonRuntimeCantFindNibFile},
    {"a malformed nib",
     [](const auto& resources) { nibtest::writeFile(resources / "Tool.nib", "<nib>"); }, "Tool",
     true, true, coreFoundationUnknownErr},
    {"a name that leaves the resources",
     [](const auto& resources) { nibtest::writeFile(resources / ".." / "Up.nib", nib("")); },
     "../Up", true, true, kIBCarbonRuntimeCantFindNibFile},
    {"no bundle", nothing, "Tool", false, true, paramErr},
    {"no name", nothing, nullptr, true, true, paramErr},
    {"no out-parameter",
     [](const auto& resources) { nibtest::writeFile(resources / "Tool.nib", nib("")); }, "Tool",
     true, false, paramErr},
};

class NibOpeningFails : public NibTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(NibOpeningFails, WithThePlatformsStatusAndNoNib) {
    const OpenCase& c = GetParam();
    c.prepare(resources());
    CFBundleRef target = bundle();
    qvplat::Owned<CFStringRef> name(c.nibName ? qvplat::String::fromUTF8(c.nibName) : nullptr);
    auto* const sentinel = reinterpret_cast<IBNibRef>(0x5EED);
    IBNibRef ref = sentinel;
    EXPECT_EQ(CreateNibReferenceWithCFBundle(c.withBundle ? target : nullptr, name.get(),
                                             c.withOut ? &ref : nullptr),
              c.expected);
    EXPECT_EQ(ref, sentinel) << "the out-parameter is left alone";
}

INSTANTIATE_TEST_SUITE_P(Statuses, NibOpeningFails, testing::ValuesIn(kOpenCases));

TEST_F(NibTest, ANibThatIsAFifoIsNotFoundWithoutWaiting) {
    UnansweredFifo fifo(resources() / "Tool.nib");
    CFBundleRef target = bundle();
    IBNibRef ref = nullptr;
    OSStatus status = noErr;
    EXPECT_TRUE(fifo.returnsPromptly([&] {
        status = CreateNibReferenceWithCFBundle(target, CFSTR("Tool"), &ref);
    })) << "opening the FIFO waited for a writer";
    EXPECT_EQ(status, kIBCarbonRuntimeCantFindNibFile);
}

// What each Create call answers for a name in a nib with one object of each kind.
struct LookupCase {
    const char* label;
    const char* call;
    const char* name;
    OSStatus expected;
};

OSStatus create(IBNibRef nib, const std::string& call, CFStringRef name) {
    if (call == "window") {
        WindowRef window = nullptr;
        OSStatus status = CreateWindowFromNib(nib, name, &window);
        if (status == noErr) DisposeWindow(window);
        return status;
    }
    if (call == "menu") {
        MenuRef menu = nullptr;
        OSStatus status = CreateMenuFromNib(nib, name, &menu);
        if (status == noErr) ReleaseMenu(menu);
        return status;
    }
    if (call == "menu bar") {
        Handle bar = nullptr;
        OSStatus status = CreateMenuBarFromNib(nib, name, &bar);
        if (status == noErr) DisposeMenuBar(bar);
        return status;
    }
    return SetMenuBarFromNib(nib, name);
}

const LookupCase kLookups[] = {
    {"window by its name", "window", "W", noErr},
    {"menu by its name", "menu", "M", noErr},
    {"menu bar by its name", "menu bar", "B", noErr},
    {"menu bar installed by its name", "set menu bar", "B", noErr},
    {"window that is not there", "window", "Nowhere", kIBCarbonRuntimeCantFindObject},
    {"menu that is not there", "menu", "Nowhere", kIBCarbonRuntimeCantFindObject},
    {"menu bar that is not there", "menu bar", "Nowhere", kIBCarbonRuntimeCantFindObject},
    {"installing a bar that is not there", "set menu bar", "Nowhere",
     kIBCarbonRuntimeCantFindObject},
    {"names are case-sensitive", "menu", "m", kIBCarbonRuntimeCantFindObject},
    {"a menu asked for as a window", "window", "M", kIBCarbonRuntimeObjectNotOfRequestedType},
    {"a window asked for as a menu", "menu", "W", kIBCarbonRuntimeObjectNotOfRequestedType},
    {"a menu bar asked for as a menu", "menu", "B", kIBCarbonRuntimeObjectNotOfRequestedType},
    {"a menu asked for as a menu bar", "menu bar", "M", kIBCarbonRuntimeObjectNotOfRequestedType},
    {"a menu installed as a bar", "set menu bar", "M", kIBCarbonRuntimeObjectNotOfRequestedType},
    {"a nested menu is no object of its own", "menu", "Inner", kIBCarbonRuntimeCantFindObject},
};

class NibLookup : public NibTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(NibLookup, AnswersByNameAndKind) {
    const LookupCase& c = GetParam();
    ScopedNib opened(openNib(nib(R"(
        <window name="W" x="10" y="40" width="100" height="50"/>
        <menu name="M" id="1"/>
        <menubar name="B"><menu id="2"><item><menu id="3" title="Inner"/></item></menu></menubar>
    )")));
    qvplat::Owned<CFStringRef> name(qvplat::String::fromUTF8(c.name));
    EXPECT_EQ(create(opened, c.call, name.get()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Objects, NibLookup, testing::ValuesIn(kLookups));

TEST_F(NibTest, CreateCallsRefuseANullNibNameOrOutParameter) {
    ScopedNib opened(
        openNib(nib("<menu name=\"M\"/><menubar name=\"B\"/>"
                    "<window name=\"W\" x=\"0\" y=\"40\" width=\"1\" height=\"1\"/>")));
    WindowRef window = nullptr;
    MenuRef menu = nullptr;
    Handle bar = nullptr;
    EXPECT_EQ(CreateWindowFromNib(nullptr, CFSTR("W"), &window), paramErr);
    EXPECT_EQ(CreateWindowFromNib(opened, nullptr, &window), paramErr);
    EXPECT_EQ(CreateWindowFromNib(opened, CFSTR("W"), nullptr), paramErr);
    EXPECT_EQ(CreateMenuFromNib(nullptr, CFSTR("M"), &menu), paramErr);
    EXPECT_EQ(CreateMenuFromNib(opened, nullptr, &menu), paramErr);
    EXPECT_EQ(CreateMenuFromNib(opened, CFSTR("M"), nullptr), paramErr);
    EXPECT_EQ(CreateMenuBarFromNib(nullptr, CFSTR("B"), &bar), paramErr);
    EXPECT_EQ(CreateMenuBarFromNib(opened, CFSTR("B"), nullptr), paramErr);
    EXPECT_EQ(SetMenuBarFromNib(nullptr, CFSTR("B")), paramErr);
    EXPECT_EQ(CreateWindowFromNib(reinterpret_cast<IBNibRef>(
                                      const_cast<void*>(static_cast<const void*>(CFSTR("W")))),
                                  CFSTR("W"), &window),
              paramErr)
        << "another kind of object is no nib";
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(bar, nullptr);
}

TEST_F(NibTest, ObjectsOutliveTheNibTheyWereMadeFrom) {
    IBNibRef ref = openNib(nib("<menu name=\"M\" title=\"Kept\"><item text=\"One\"/></menu>"));
    MenuRef first = nullptr, second = nullptr;
    ASSERT_EQ(CreateMenuFromNib(ref, CFSTR("M"), &first), noErr);
    ASSERT_EQ(CreateMenuFromNib(ref, CFSTR("M"), &second), noErr);
    DisposeNibReference(ref);
    EXPECT_NE(first, second) << "each call makes a new menu";
    EXPECT_EQ(CountMenuItems(first), 1);
    EXPECT_EQ(GetMenuRetainCount(first), 1u);
    ReleaseMenu(first);
    ReleaseMenu(second);
    DisposeNibReference(nullptr);
}

}  // namespace
