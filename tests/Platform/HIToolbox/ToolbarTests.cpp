// Toolbars and their items without a window: the delegate's answers that fill a toolbar, the
// standard items, adding and removing items with the toolbar's events, and what an item keeps
// and tells itself of.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/Platform/HIToolbox/ToolbarTestSupport.h"

namespace {

using eventtest::EventRecorder;
using eventtest::Sequence;
using toolbartest::identifiersOf;
using toolbartest::itemAt;
using toolbartest::ItemSpec;
using toolbartest::OwnedToolbar;
using toolbartest::TestDelegate;
using toolbartest::text;
using toolbartest::utf8;

const std::map<std::string, ItemSpec> kItems = {
    {"test.open", {.label = "Open", .command = 'open'}},
    {"test.save", {.label = "Save", .command = 'save'}},
    {"test.print", {.label = "Print", .command = 'prnt'}},
};

class ToolbarTest : public eventtest::EventsTest {};

TEST_F(ToolbarTest, ANewToolbarKeepsItsIdentifierAndOnlyTheAttributesItKnows) {
    HIToolbarRef toolbar = nullptr;
    EXPECT_EQ(HIToolbarCreate(nullptr, 0, &toolbar), paramErr);
    EXPECT_EQ(toolbar, nullptr);
    ASSERT_EQ(HIToolbarCreate(CFSTR("test.toolbar"), 0xFF, &toolbar), noErr);
    CFStringRef identifier = nullptr;
    EXPECT_EQ(HIToolbarCopyIdentifier(toolbar, &identifier), noErr);
    EXPECT_EQ(utf8(identifier), "test.toolbar");
    CFRelease(identifier);
    OptionBits attributes = 0;
    HIToolbarGetAttributes(toolbar, &attributes);
    EXPECT_EQ(attributes, OptionBits{kHIToolbarValidAttrs});
    EXPECT_EQ(HIToolbarChangeAttributes(toolbar, 0, kHIToolbarAutoSavesConfig), noErr);
    HIToolbarGetAttributes(toolbar, &attributes);
    EXPECT_EQ(attributes, OptionBits{kHIToolbarIsConfigurable});
    EXPECT_EQ(HIToolbarChangeAttributes(toolbar, 1 << 5, 0), paramErr);
    EXPECT_TRUE(HIObjectGetEventTarget(toolbar) != nullptr);
    CFRelease(toolbar);
}

TEST_F(ToolbarTest, ItemsComeFromTheDelegatesDefaultsOnFirstNeedEachToldAsAdded) {
    OwnedToolbar toolbar;
    TestDelegate delegate(toolbar, {"test.open", "test.unknown", "test.save"}, {}, kItems);
    EXPECT_TRUE(delegate.seen.empty()) << "nothing is asked before the items are needed";
    EXPECT_EQ(identifiersOf(toolbar), (std::vector<std::string>{"test.open", "test.save"}))
        << "an identifier the delegate makes no item for is left out";
    EXPECT_EQ(delegate.seen, (Sequence{"added test.open 0", "added test.save 1"}));
    HIToolbarItemRef open = itemAt(toolbar, 0);
    EXPECT_EQ(HIToolbarItemGetToolbar(open), toolbar.get());
    MenuCommand command = 0;
    HIToolbarItemGetCommandID(open, &command);
    EXPECT_EQ(command, MenuCommand{'open'});
}

TEST_F(ToolbarTest, TheToolbarMakesTheStandardItemsTheDelegateLeavesToIt) {
    OwnedToolbar toolbar;
    TestDelegate delegate(
        toolbar,
        {"com.apple.hitoolbox.toolbar.separator", "com.apple.hitoolbox.toolbar.space",
         "com.apple.hitoolbox.toolbar.flexiblespace", "com.apple.hitoolbox.toolbar.customize"},
        {}, kItems);
    ASSERT_EQ(identifiersOf(toolbar).size(), 4u);
    struct Expected {
        OptionBits attributes;
        MenuCommand command;
    };
    const Expected expected[] = {
        {kHIToolbarItemIsSeparator | kHIToolbarItemAllowDuplicates, 0},
        {kHIToolbarItemAllowDuplicates, 0},
        {kHIToolbarItemAllowDuplicates, 0},
        {kHIToolbarItemNoAttributes, kHICommandCustomizeToolbar},
    };
    for (CFIndex i = 0; i < 4; ++i) {
        OptionBits attributes = 0;
        MenuCommand command = 0;
        HIToolbarItemGetAttributes(itemAt(toolbar, i), &attributes);
        HIToolbarItemGetCommandID(itemAt(toolbar, i), &command);
        EXPECT_EQ(attributes, expected[i].attributes) << "item " << i;
        EXPECT_EQ(command, expected[i].command) << "item " << i;
    }
    HIToolbarItemRef made = nullptr;
    EXPECT_EQ(HIToolbarCreateItemWithIdentifier(toolbar, CFSTR("test.nothing"), nullptr, &made),
              eventNotHandledErr);
    EXPECT_EQ(made, nullptr);
}

TEST_F(ToolbarTest, InsertingAndRemovingTellTheToolbarWithTheIndex) {
    OwnedToolbar toolbar;
    TestDelegate delegate(toolbar, {"test.open", "test.save"}, {}, kItems);
    HIToolbarItemRef print = nullptr;
    ASSERT_EQ(HIToolbarCreateItemWithIdentifier(toolbar, CFSTR("test.print"), nullptr, &print),
              noErr);
    EXPECT_EQ(HIToolbarInsertItemAtIndex(toolbar, print, 1), noErr);
    EXPECT_EQ(HIToolbarInsertItemAtIndex(toolbar, print, 0), paramErr) << "already in a toolbar";
    EXPECT_EQ(CFGetRetainCount(print), 2) << "the toolbar keeps a reference of its own";
    CFRelease(print);
    EXPECT_EQ(HIToolbarRemoveItemAtIndex(toolbar, 3), paramErr);
    EXPECT_EQ(HIToolbarRemoveItemAtIndex(toolbar, 0), noErr);
    EXPECT_EQ(identifiersOf(toolbar), (std::vector<std::string>{"test.print", "test.save"}));
    EXPECT_EQ(delegate.seen, (Sequence{"added test.open 0", "added test.save 1",
                                       "added test.print 1", "removed test.open 0"}));
}

TEST_F(ToolbarTest, AnItemKeepsWhatItIsGivenAndTellsItselfOfEachChange) {
    HIToolbarItemRef item = nullptr;
    EXPECT_EQ(HIToolbarItemCreate(nullptr, 0, &item), paramErr);
    ASSERT_EQ(HIToolbarItemCreate(CFSTR("test.item"), kHIToolbarItemCantBeRemoved | 1 << 12, &item),
              noErr);
    EventRecorder recorder;
    const std::vector<EventTypeSpec> changes = {
        {kEventClassToolbarItem, kEventToolbarItemImageChanged},
        {kEventClassToolbarItem, kEventToolbarItemLabelChanged},
        {kEventClassToolbarItem, kEventToolbarItemHelpTextChanged},
        {kEventClassToolbarItem, kEventToolbarItemCommandIDChanged},
        {kEventClassToolbarItem, kEventToolbarItemEnabledStateChanged},
    };
    recorder.install(HIObjectGetEventTarget(item), "changed", eventtest::CallNext::No,
                     eventNotHandledErr, changes, [&recorder](EventHandlerCallRef, EventRef event) {
                         recorder.record(std::to_string(GetEventKind(event)));
                     });
    HIToolbarItemSetLabel(item, CFSTR("Label"));
    HIToolbarItemSetHelpText(item, CFSTR("Short"), CFSTR("Long"));
    HIToolbarItemSetCommandID(item, 'cmnd');
    HIToolbarItemSetEnabled(item, false);
    HIToolbarItemSetEnabled(item, false);
    HIToolbarItemSetImage(item, nullptr);
    EXPECT_EQ(recorder.sequence(), (Sequence{"changed", "2", "changed", "3", "changed", "4",
                                             "changed", "7", "changed", "1"}))
        << "setting the enabled state it already has tells nothing";

    CFStringRef label = nullptr;
    CFStringRef shortText = nullptr;
    CFStringRef longText = nullptr;
    HIToolbarItemCopyLabel(item, &label);
    HIToolbarItemCopyHelpText(item, &shortText, &longText);
    EXPECT_EQ(utf8(label) + "/" + utf8(shortText) + "/" + utf8(longText), "Label/Short/Long");
    for (CFStringRef copied : {label, shortText, longText}) CFRelease(copied);
    OptionBits attributes = 0;
    HIToolbarItemGetAttributes(item, &attributes);
    EXPECT_EQ(attributes, OptionBits{kHIToolbarItemCantBeRemoved | kHIToolbarItemDisabled})
        << "unknown attributes are dropped; disabled is an attribute";
    EXPECT_FALSE(HIToolbarItemIsEnabled(item));
    EXPECT_EQ(HIToolbarItemGetToolbar(item), nullptr);
    CFRelease(item);
}

TEST_F(ToolbarTest, TheDisplayModeAndSizeStandForIconAndLabelAtTheNormalSizeByDefault) {
    OwnedToolbar toolbar;
    EventRecorder recorder;
    recorder.install(HIObjectGetEventTarget(toolbar.get()), "changed", eventtest::CallNext::No,
                     eventNotHandledErr,
                     {{kEventClassToolbar, kEventToolbarDisplayModeChanged},
                      {kEventClassToolbar, kEventToolbarDisplaySizeChanged}});
    HIToolbarDisplayMode mode = 99;
    HIToolbarDisplaySize size = 99;
    HIToolbarGetDisplayMode(toolbar, &mode);
    HIToolbarGetDisplaySize(toolbar, &size);
    EXPECT_EQ(mode, HIToolbarDisplayMode{kHIToolbarDisplayModeIconAndLabel});
    EXPECT_EQ(size, HIToolbarDisplaySize{kHIToolbarDisplaySizeNormal});
    EXPECT_EQ(HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeDefault), noErr);
    EXPECT_TRUE(recorder.sequence().empty()) << "the default is the mode it has";
    EXPECT_EQ(HIToolbarSetDisplayMode(toolbar, kHIToolbarDisplayModeLabelOnly), noErr);
    EXPECT_EQ(HIToolbarSetDisplaySize(toolbar, kHIToolbarDisplaySizeSmall), noErr);
    EXPECT_EQ(HIToolbarSetDisplayMode(toolbar, 4), paramErr);
    EXPECT_EQ(HIToolbarSetDisplaySize(toolbar, 3), paramErr);
    HIToolbarGetDisplayMode(toolbar, &mode);
    EXPECT_EQ(mode, HIToolbarDisplayMode{kHIToolbarDisplayModeLabelOnly});
    EXPECT_EQ(recorder.sequence(), (Sequence{"changed", "changed"}));
}

}  // namespace
