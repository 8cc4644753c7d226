// A toolbar's configuration in the application's preferences: saved after each change by a
// toolbar that saves itself, read back from the preferences file by a toolbar made again under
// the same identifier, and never by one that does not save itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFDictionary.h"
#include "Platform/CoreFoundation/CFNumber.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Support/Platform/HIToolbox/ToolbarTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

using eventtest::Sequence;
using toolbartest::identifiersOf;
using toolbartest::itemAt;
using toolbartest::ItemSpec;
using toolbartest::OwnedToolbar;
using toolbartest::TestDelegate;

const std::map<std::string, ItemSpec> kItems = {
    {"test.open", {.label = "Open", .command = 'open'}},
    {"test.save", {.label = "Save", .command = 'save'}},
    {"test.print", {.label = "Print", .command = 'prnt'}},
};
const std::vector<std::string> kDefaults = {"test.open", "test.save"};

class ToolbarConfigurationTest : public testing::Test {
protected:
    static fs::path preferencesFolder() {
        return fs::path(std::getenv("HOME")) / "Library" / "Preferences";
    }

    // Changes the toolbar made now: Print first, Save gone, labels only at the small size.
    static void rearrange(HIToolbarRef toolbar) {
        HIToolbarItemRef print = nullptr;
        ASSERT_EQ(HIToolbarCreateItemWithIdentifier(toolbar, CFSTR("test.print"), nullptr, &print),
                  noErr);
        HIToolbarInsertItemAtIndex(toolbar, print, 0);
        CFRelease(print);
        HIToolbarRemoveItemAtIndex(toolbar, 2);
        HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeLabelOnly);
        HIToolbarSetDisplaySize(toolbar, kHIToolbarDisplaySizeSmall);
    }

    // What a toolbar made again finds, after the preferences are written out and read by a
    // process that has not seen them yet: the file is copied to a new home folder.
    static void readAgainFromTheFile() {
        ASSERT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
        fs::create_directories(preferencesFolder());
        const fs::path newHome = fs::path(std::getenv("HOME")) / "again";
        fs::create_directories(newHome / "Library");
        fs::copy(preferencesFolder(), newHome / "Library" / "Preferences",
                 fs::copy_options::recursive);
        setenv("HOME", newHome.c_str(), 1);
    }
};

TEST_F(ToolbarConfigurationTest, AToolbarThatSavesItselfComesBackAsItWasLeft) {
    {
        OwnedToolbar toolbar("test.saving", kHIToolbarAutoSavesConfig);
        TestDelegate delegate(toolbar, kDefaults, {}, kItems);
        rearrange(toolbar);
    }
    readAgainFromTheFile();
    OwnedToolbar again("test.saving", kHIToolbarAutoSavesConfig);
    TestDelegate delegate(again, kDefaults, {}, kItems);
    EXPECT_EQ(identifiersOf(again), (std::vector<std::string>{"test.print", "test.open"}));
    HIToolbarDisplayMode mode = 0;
    HIToolbarDisplaySize size = 0;
    HIToolbarGetDisplayMode(again, &mode);
    HIToolbarGetDisplaySize(again, &size);
    EXPECT_EQ(mode, HIToolbarDisplayMode{kHIToolbarDisplayModeLabelOnly});
    EXPECT_EQ(size, HIToolbarDisplaySize{kHIToolbarDisplaySizeSmall});

    OwnedToolbar other("test.other", kHIToolbarAutoSavesConfig);
    TestDelegate otherDelegate(other, kDefaults, {}, kItems);
    EXPECT_EQ(identifiersOf(other), kDefaults) << "the configuration is the identifier's";
}

// Answers kEventToolbarItemGetPersistentData with the text.
OSStatus answerData(EventHandlerCallRef, EventRef event, void* userData) {
    auto data = static_cast<CFTypeRef>(userData);
    return SetEventParameter(event, kEventParamToolbarItemConfigData, typeCFTypeRef, sizeof data,
                             &data);
}

void giveData(HIToolbarItemRef item, CFStringRef data) {
    static constexpr EventTypeSpec kGetData{kEventClassToolbarItem,
                                            kEventToolbarItemGetPersistentData};
    InstallEventHandler(HIObjectGetEventTarget(item), &answerData, 1, &kGetData,
                        const_cast<void*>(static_cast<const void*>(data)), nullptr);
}

TEST_F(ToolbarConfigurationTest, AnItemsPersistentDataComesBackToTheDelegateThatMakesItAgain) {
    {
        OwnedToolbar toolbar("test.saving", kHIToolbarAutoSavesConfig);
        TestDelegate delegate(toolbar, kDefaults, {}, kItems);
        giveData(itemAt(toolbar, 1), CFSTR("page 3"));
        EXPECT_EQ(HIToolbarItemConfigDataChanged(itemAt(toolbar, 1)), noErr);
        EXPECT_EQ(HIToolbarItemConfigDataChanged(nullptr), paramErr);
    }
    readAgainFromTheFile();
    OwnedToolbar again("test.saving", kHIToolbarAutoSavesConfig);
    TestDelegate delegate(again, kDefaults, {}, kItems);
    EXPECT_EQ(identifiersOf(again), kDefaults);
    EXPECT_EQ(delegate.madeWithData, (Sequence{"test.save page 3"})) << "the open item had none";
    // Saved again when the items change: the item made from the data answers it again.
    giveData(itemAt(again, 1), CFSTR("page 4"));
    HIToolbarRemoveItemAtIndex(again, 0);
    OwnedToolbar third("test.saving", kHIToolbarAutoSavesConfig);
    TestDelegate thirdDelegate(third, kDefaults, {}, kItems);
    EXPECT_EQ(identifiersOf(third), (std::vector<std::string>{"test.save"}));
    EXPECT_EQ(thirdDelegate.madeWithData, (Sequence{"test.save page 4"}));
}

OSStatus sayDataChanged(EventHandlerCallRef, EventRef event, void*) {
    HIToolbarItemRef item = nullptr;
    GetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, nullptr, sizeof item,
                      nullptr, &item);
    HIToolbarItemConfigDataChanged(item);
    return eventNotHandledErr;
}

TEST_F(ToolbarConfigurationTest, DataSaidToChangeWhileTheDefaultItemsAreMadeSavesNothing) {
    OwnedToolbar toolbar("test.saving", kHIToolbarAutoSavesConfig);
    TestDelegate delegate(toolbar, kDefaults, {}, kItems);
    static constexpr EventTypeSpec kAdded{kEventClassToolbar, kEventToolbarItemAdded};
    InstallEventHandler(HIObjectGetEventTarget(toolbar), &sayDataChanged, 1, &kAdded, nullptr,
                        nullptr);
    EXPECT_EQ(identifiersOf(toolbar), kDefaults);
    EXPECT_EQ(
        CFPreferencesCopyAppValue(CFSTR("HIToolbar test.saving"), kCFPreferencesCurrentApplication),
        nullptr);
}

// Whether the toolbar showed, as a person last left it, comes back when a toolbar that saves
// itself is attached again; one that does not is attached hidden as always.
TEST_F(ToolbarConfigurationTest, AToolbarThatSavesItselfShowsAgainIfItWasLeftShowing) {
    struct Case {
        const char* identifier;
        OptionBits attributes;
        bool shown;
        bool shownAgain;
    };
    const Case cases[] = {
        {"test.shown", kHIToolbarAutoSavesConfig, true, true},
        {"test.hidden", kHIToolbarAutoSavesConfig, false, false},
        {"test.unsaved", kHIToolbarNoAttributes, true, false},
    };
    for (const Case& c : cases) {
        windowtest::OwnedWindow window;
        OwnedToolbar toolbar(c.identifier, c.attributes);
        TestDelegate delegate(toolbar, kDefaults, {}, kItems);
        SetWindowToolbar(window, toolbar);
        ShowHideWindowToolbar(window, true, false);
        if (!c.shown) ShowHideWindowToolbar(window, false, false);
        SetWindowToolbar(window, nullptr);
    }
    readAgainFromTheFile();
    for (const Case& c : cases) {
        windowtest::OwnedWindow window;
        OwnedToolbar again(c.identifier, c.attributes);
        TestDelegate delegate(again, kDefaults, {}, kItems);
        SetWindowToolbar(window, again);
        EXPECT_EQ(bool(IsWindowToolbarVisible(window)), c.shownAgain) << c.identifier;
    }
}

TEST_F(ToolbarConfigurationTest, AToolbarThatDoesNotSaveItselfStartsFromTheDefaultsEachTime) {
    {
        OwnedToolbar toolbar("test.forgetful");
        TestDelegate delegate(toolbar, kDefaults, {}, kItems);
        rearrange(toolbar);
    }
    readAgainFromTheFile();
    OwnedToolbar again("test.forgetful");
    TestDelegate delegate(again, kDefaults, {}, kItems);
    EXPECT_EQ(identifiersOf(again), kDefaults);
}

TEST_F(ToolbarConfigurationTest, MakingTheDefaultsSavesNothingAndItemsNoLongerMadeAreLeftOut) {
    {
        OwnedToolbar toolbar("test.saving", kHIToolbarAutoSavesConfig);
        TestDelegate delegate(toolbar, kDefaults, {}, kItems);
        EXPECT_EQ(identifiersOf(toolbar), kDefaults);
        EXPECT_EQ(CFPreferencesCopyAppValue(CFSTR("HIToolbar test.saving"),
                                            kCFPreferencesCurrentApplication),
                  nullptr);
        rearrange(toolbar);
    }
    OwnedToolbar again("test.saving", kHIToolbarAutoSavesConfig);
    std::map<std::string, ItemSpec> fewer = kItems;
    fewer.erase("test.print");
    TestDelegate delegate(again, kDefaults, {}, fewer);
    EXPECT_EQ(identifiersOf(again), (std::vector<std::string>{"test.open"}));
}

TEST_F(ToolbarConfigurationTest, AConfigurationWithoutItsItemsIsTakenForNone) {
    const void* keys[] = {CFSTR("DisplayMode")};
    SInt32 mode = kHIToolbarDisplayModeIconOnly;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &mode);
    const void* values[] = {number};
    CFDictionaryRef damaged = CFDictionaryCreate(
        nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CFPreferencesSetAppValue(CFSTR("HIToolbar test.saving"), damaged,
                             kCFPreferencesCurrentApplication);
    CFRelease(damaged);
    CFRelease(number);
    OwnedToolbar toolbar("test.saving", kHIToolbarAutoSavesConfig);
    TestDelegate delegate(toolbar, kDefaults, {}, kItems);
    EXPECT_EQ(identifiersOf(toolbar), kDefaults);
    HIToolbarDisplayMode read = 0;
    HIToolbarGetDisplayMode(toolbar, &read);
    EXPECT_EQ(read, HIToolbarDisplayMode{kHIToolbarDisplayModeIconAndLabel});
}

}  // namespace
