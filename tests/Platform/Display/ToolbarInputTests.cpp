// A window's toolbar under a person's hand: clicks on items send their commands, the overflow
// menu chooses the items that did not fit, and the customization sheet's drags add, move and
// remove items and put the default set back, its Done button ending it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/Display/MenuTracking.h"
#include "Platform/Events/Clock.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarCustomization.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/Window.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/ToolbarTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::point;
using inputtest::ShownWindow;
using toolbartest::identifiersOf;
using toolbartest::itemAt;
using toolbartest::ItemSpec;
using toolbartest::OwnedToolbar;
using toolbartest::TestDelegate;
using windowtest::rect;

// Plays scripted clicks, drags and keys at a toolbar and checks what follows: the commands that
// reach the window, or the order of the toolbar's identifiers. ToolbarInputTest::show() makes the
// window, toolbar, delegate and command recorder. The overflow fixture then narrows the window,
// and the customization fixture opens the sheet by clicking its item. Points are worked out from
// the views as they stand, because a drop or a change of mode moves them. The last fixture builds
// its own objects and follows a changed toolbar through the preferences file.
const std::map<std::string, ItemSpec> kItems = {
    {"test.open", {.label = "Open", .command = 'open'}},
    {"test.save", {.label = "Save", .command = 'save'}},
    {"test.print", {.label = "Print", .command = 'prnt'}},
    {"test.long", {.label = "A much longer label", .command = 'long'}},
};

const char* const kCustomize = "com.apple.hitoolbox.toolbar.customize";

// This reaches the platform's own object behind the public reference, for what the public calls do
// not give, such as the overflow button and the customization in progress. The result of the cast
// is dereferenced at once, so the reference has to be a live toolbar.
qvplat::Toolbar& recordOf(HIToolbarRef toolbar) { return *qvplat::Toolbar::cast(toolbar); }

HIViewRef viewOf(HIToolbarItemRef item) { return qvplat::ToolbarItem::cast(item)->view; }

// A shown window of 400 by 300 at (100, 100), its toolbar shown, and the commands that reach
// the window.
class ToolbarInputTest : public inputtest::InputTest {
protected:
    // The window goes while its toolbar still exists, and the delegate before the toolbar it
    // answers for. All three have to be gone before the base class tears down.
    void TearDown() override {
        window_.reset();
        delegate_.reset();
        toolbar_.reset();
        inputtest::InputTest::TearDown();
    }

    void show(const std::vector<std::string>& defaults,
              OptionBits attributes = kHIToolbarIsConfigurable) {
        window_ = std::make_unique<ShownWindow>(rect(100, 100, 400, 500));
        toolbar_ = std::make_unique<OwnedToolbar>("test.toolbar", attributes);
        // The allowed list is fixed whatever the defaults are. The long item can be in a toolbar
        // through the defaults but is not allowed, so the palette has four entries.
        delegate_ = std::make_unique<TestDelegate>(
            *toolbar_, defaults,
            std::vector<std::string>{"test.open", "test.save", "test.print", kCustomize}, kItems);
        ASSERT_EQ(SetWindowToolbar(window(), toolbar()), noErr);
        ShowHideWindowToolbar(window(), true, false);
        // The recorder answers eventNotHandledErr, so a command it has noted still goes on to
        // other handlers. The customization tests rely on this: the customize command is recorded
        // and the sheet opens all the same.
        recorder.install(GetWindowEventTarget(window()), "command", CallNext::No,
                         eventNotHandledErr, {eventtest::kProcessCommand},
                         [this](EventHandlerCallRef, EventRef e) {
                             commands.push_back(eventtest::commandOf(e));
                         });
    }

    WindowRef window() const { return window_->get(); }
    HIToolbarRef toolbar() const { return toolbar_->get(); }
    // The index counts the toolbar's present items, and the point is measured on each call. After
    // an item has been added, moved or removed the same index may mean another item, so a point
    // kept from before can miss.
    Point centreOfItem(CFIndex index) const {
        return screenCenterOf(viewOf(itemAt(toolbar(), index)));
    }

    EventRecorder recorder;
    std::vector<UInt32> commands;

private:
    std::unique_ptr<ShownWindow> window_;
    std::unique_ptr<OwnedToolbar> toolbar_;
    std::unique_ptr<TestDelegate> delegate_;
};

TEST_F(ToolbarInputTest, AClickOnAnItemHighlightsItWhileHeldAndSendsItsCommandToTheWindow) {
    show({"test.open", "test.save"});
    EventRecorder hilites;
    HIViewRef save = viewOf(itemAt(toolbar(), 1));
    hilites.install(HIObjectGetEventTarget(save), "hilite", CallNext::No, eventNotHandledErr,
                    {{kEventClassControl, kEventControlHiliteChanged}},
                    [&hilites, save](EventHandlerCallRef, EventRef) {
                        // The recorder notes its name for each event and this adds the highlight
                        // at that moment, so each change leaves a pair in the sequence.
                        hilites.record(std::to_string(GetControlHilite(save)));
                    });
    clickAt(centreOfItem(1));
    EXPECT_EQ(commands, std::vector<UInt32>{'save'});
    // There is one change to 1 at the press and one to 0 at the release. A flicker in between
    // would add pairs and fail.
    EXPECT_EQ(hilites.sequence(), (Sequence{"hilite", "1", "hilite", "0"}));
}

TEST_F(ToolbarInputTest, NoCommandForAReleaseOffTheItemOrForADisabledItem) {
    show({"test.open", "test.save"});
    // The press is on the first item and the release is in the window's content, so the item is
    // let go without being chosen.
    dragMouse(centreOfItem(0), point(300, 300));
    HIToolbarItemSetEnabled(itemAt(toolbar(), 1), false);
    clickAt(centreOfItem(1));
    EXPECT_TRUE(commands.empty());
}

class OverflowMenuTest : public ToolbarInputTest {
protected:
    // Open and the first long item fit in 220 points; the second long item and Save go to the
    // overflow menu.
    void SetUp() override {
        show({"test.open", "test.long", "test.long", "test.save"});
        // The window is narrowed only after the toolbar is shown at 400, so the items have to be
        // laid out again before the overflow button is measured.
        SizeWindow(window(), 220, 300, false);
        const Point button = screenCenterOf(recordOf(toolbar()).overflowButton());
        buttonCentre = button;
        const Rect bounds = windowtest::boundsOf(window(), kWindowStructureRgn);
        const HIRect frame = recordOf(toolbar()).overflowButton()->frame();
        // The menu opens below the button, its items 19 points high.
        const auto top = static_cast<short>(bounds.top + 22 + frame.origin.y + frame.size.height);
        // The first entry takes the 19 points below the top, and 9 more lands near the middle of
        // the second. If the top were at 130, the entries would cover 130 to 149 and 149 to 168,
        // and the point would be at 158.
        secondEntry = point(buttonCentre.h + 4, top + 19 + 9);
    }

    Point buttonCentre{};
    Point secondEntry{};
};

TEST_F(OverflowMenuTest, DraggingFromTheButtonToAnEntryChoosesThatItem) {
    // The press opens the menu, the held mouse moves to the entry and the release chooses it. The
    // first entry is the second long item, so the second is Save.
    dragMouse(buttonCentre, secondEntry);
    EXPECT_EQ(commands, std::vector<UInt32>{'save'});
}

// The open menu waits for the next press inside the first click's tracking, so the clicks are
// scripted together.
void clickEach(std::initializer_list<Point> points) {
    for (Point each : points) qvplat::ScriptedInput::the().click(each);
    playScript();
}

TEST_F(OverflowMenuTest, AClickOnTheButtonLeavesTheMenuOpenForAClickOnAnEntry) {
    clickEach({buttonCentre, secondEntry});
    EXPECT_EQ(commands, std::vector<UInt32>{'save'});
}

TEST_F(OverflowMenuTest, APressElsewhereClosesTheMenuAndADisabledEntryChoosesNothing) {
    // The press in the content closes the menu, so the third click falls where the entry was and
    // finds nothing to choose.
    clickEach({buttonCentre, point(300, 350), secondEntry});
    // Index 3 is Save. Items in the overflow menu keep their index among the toolbar's items, and
    // disabling one there disables its entry.
    HIToolbarItemSetEnabled(itemAt(toolbar(), 3), false);
    dragMouse(buttonCentre, secondEntry);
    EXPECT_TRUE(commands.empty());
}

TEST_F(OverflowMenuTest, TheKeysChooseFromTheOpenMenuAsFromEveryMenu) {
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.click(buttonCentre);
    input.keyDown(qvplat::kDownArrowKey);
    // One press of the down arrow goes from no entry to the first, which is the second long item,
    // and Return chooses it. That is why the command is 'long' here and 'save' in the mouse tests.
    input.keyDown(qvplat::kReturnKey);
    playScript();
    EXPECT_EQ(commands, std::vector<UInt32>{'long'});
    EXPECT_EQ(qvplat::MenuTracking::current(), nullptr) << "the menu closed";
    EXPECT_EQ(GetControlHilite(recordOf(toolbar()).overflowButton()), kControlNoPart);
}

class CustomizationTest : public ToolbarInputTest {
protected:
    void SetUp() override {
        show({"test.open", "test.save", kCustomize});
        // Index 2 is the customize item. A failed ASSERT in SetUp keeps the test's body from
        // running, so the tests can use the customization without checking it.
        clickAt(centreOfItem(2));
        ASSERT_NE(customization(), nullptr) << "the customize item starts the sheet";
        EXPECT_EQ(commands, std::vector<UInt32>{kHICommandCustomizeToolbar});
        // The click that opened the sheet has itself left a command. Clearing it lets a test
        // expect an empty list or only its own commands.
        commands.clear();
    }

    qvplat::ToolbarCustomization* customization() const {
        // This is null when no customization is going on, so it is asked for each time and not
        // kept past the end of the sheet.
        return recordOf(toolbar()).customization();
    }

    // The screen centre of the palette's entry for the identifier.
    Point entry(const std::string& identifier) const {
        for (const qvplat::ToolbarCustomization::Entry& entry : customization()->palette()) {
            if (toolbartest::utf8(entry.item.get()->identifier()) == identifier) {
                return screenCenterOf(entry.view);
            }
        }
        // The failure is recorded but does not stop the test, which goes on with a point at (0,
        // 0).
        ADD_FAILURE() << "no palette entry for " << identifier;
        return {};
    }

    // The first control of the kind in the sheet's content.
    HIViewRef sheetControl(OSType wanted) const {
        // Only the direct subviews of the content are looked at, in the order the platform lists
        // them. A control inside another view would not be found.
        for (HIViewRef view = HIViewGetFirstSubview(customization()->sheet().contentView()); view;
             view = HIViewGetNextView(view)) {
            ControlKind kind{};
            GetControlKind(view, &kind);
            if (kind.kind == wanted) return view;
        }
        ADD_FAILURE() << "no control of kind " << wanted << " in the sheet";
        return nullptr;
    }

    // Just left of the item's middle: dropped there, an item goes before it.
    Point before(CFIndex index) const {
        Point centre = centreOfItem(index);
        centre.h = static_cast<short>(centre.h - 2);
        return centre;
    }
};

TEST_F(CustomizationTest, TheSheetShowsOnTheWindowAndTheItemsNoLongerSendCommands) {
    WindowRef parent = nullptr;
    EXPECT_EQ(GetSheetWindowParent(&customization()->sheet(), &parent), noErr);
    EXPECT_EQ(parent, window());
    // The palette offers one entry for each of the four allowed identifiers, including those
    // already in the toolbar.
    EXPECT_EQ(customization()->palette().size(), 4u);
    clickAt(centreOfItem(0));
    clickAt(entry("test.print"));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(identifiersOf(toolbar()),
              (std::vector<std::string>{"test.open", "test.save", kCustomize}));
}

TEST_F(CustomizationTest, APaletteEntryDraggedIntoTheToolbarGoesWhereItIsDropped) {
    dragMouse(entry("test.print"), before(1));
    EXPECT_EQ(identifiersOf(toolbar()),
              (std::vector<std::string>{"test.open", "test.print", "test.save", kCustomize}));
    // The toolbar now holds open, print, save and customize, so index 3 is customize. Open leaves
    // index 0 and goes in before customize, which gives print, save, open, customize.
    dragMouse(entry("test.open"), before(3));
    EXPECT_EQ(identifiersOf(toolbar()),
              (std::vector<std::string>{"test.print", "test.save", "test.open", kCustomize}))
        << "an item already there that allows no duplicate moves instead";
    dragMouse(entry("test.save"), point(300, 350));
    EXPECT_EQ(identifiersOf(toolbar()).size(), 4u) << "dropped off the toolbar, nothing changes";
}

TEST_F(CustomizationTest, ItemsDraggedWithinTheToolbarMoveAndOutOfItGoUnlessTheyCannot) {
    dragMouse(centreOfItem(1), before(0));
    EXPECT_EQ(identifiersOf(toolbar()),
              (std::vector<std::string>{"test.save", "test.open", kCustomize}));
    dragMouse(centreOfItem(0), point(300, 350));
    EXPECT_EQ(identifiersOf(toolbar()), (std::vector<std::string>{"test.open", kCustomize}));
    // The second argument is the attributes to set and the third those to clear. With this one
    // set, the drag that took Save out a moment ago leaves Open in place.
    HIToolbarItemChangeAttributes(itemAt(toolbar(), 0), kHIToolbarItemCantBeRemoved, 0);
    dragMouse(centreOfItem(0), point(300, 350));
    EXPECT_EQ(identifiersOf(toolbar()), (std::vector<std::string>{"test.open", kCustomize}));
}

TEST_F(CustomizationTest, TheDefaultSetDraggedIntoTheToolbarPutsTheDefaultItemsBack) {
    // Open goes out here and Print comes in next, leaving print, save, customize. The toolbar then
    // differs from the default both by a missing item and by an extra one.
    dragMouse(centreOfItem(0), point(300, 350));
    dragMouse(entry("test.print"), before(0));
    // The set is dropped on the middle of an item, yet the result is exactly the default list. It
    // replaces what is there and is not inserted at that place.
    dragMouse(screenCenterOf(customization()->defaultSetView()), centreOfItem(1));
    EXPECT_EQ(identifiersOf(toolbar()),
              (std::vector<std::string>{"test.open", "test.save", kCustomize}));
}

TEST_F(CustomizationTest, TheSmallSizeBoxSetsTheSizeAndDoneEndsTheSheet) {
    HIViewRef box = sheetControl(kControlKindCheckBox);
    ASSERT_NE(box, nullptr);
    clickView(box);
    HIToolbarDisplaySize size = 0;
    HIToolbarGetDisplaySize(toolbar(), &size);
    EXPECT_EQ(size, HIToolbarDisplaySize{kHIToolbarDisplaySizeSmall});
    // With Open gone, index 0 is Save, so the command expected at the end also shows that this
    // change outlived the sheet.
    dragMouse(centreOfItem(0), point(300, 350));
    // Return presses the sheet's default button, which is Done.
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(customization(), nullptr) << "Done ends it";
    EXPECT_EQ(GetFrontWindowOfClass(kSheetWindowClass, false), nullptr) << "the sheet is gone";
    clickAt(centreOfItem(0));
    EXPECT_EQ(commands, std::vector<UInt32>{'save'}) << "the items send their commands again";
}

TEST_F(CustomizationTest, TheShowPopUpChoosesTheDisplayModeItStartsAt) {
    HIViewRef popup = sheetControl(kControlKindPopupButton);
    ASSERT_NE(popup, nullptr);
    // The pop-up's value is the display mode constant itself, so the two can be compared without a
    // table.
    EXPECT_EQ(GetControl32BitValue(popup), SInt32{kHIToolbarDisplayModeIconAndLabel});
    // The menu opens with the chosen item over the button; the third is two items below.
    Point top = point(screenCenterOf(popup).h, screenCenterOf(popup).v - 10);
    qvplat::ScriptedInput::the().click(screenCenterOf(popup));
    // The third entry starts two entries of 19 points below the top, and 9 more goes near its
    // middle. With the button's centre at 200, the top is 190 and the click lands at 237.
    qvplat::ScriptedInput::the().click(point(top.h, top.v + 2 * 19 + 9));
    playScript();
    HIToolbarDisplayMode mode = 0;
    HIToolbarGetDisplayMode(toolbar(), &mode);
    EXPECT_EQ(mode, HIToolbarDisplayMode{kHIToolbarDisplayModeLabelOnly});
    EXPECT_TRUE(commands.empty()) << "the sheet answers its own command";
    // The toolbar is lower now, and the sheet with the parent's content.
    top = point(screenCenterOf(popup).h, screenCenterOf(popup).v - 10);
    // Label only is now the chosen entry and lies over the button, so icon and label is two
    // entries above it. With the centre at 200 the release is at 190 + 9 - 38 = 161. This time one
    // drag opens the menu and chooses.
    dragMouse(screenCenterOf(popup), point(top.h, top.v + 9 - 2 * 19));
    HIToolbarGetDisplayMode(toolbar(), &mode);
    EXPECT_EQ(mode, HIToolbarDisplayMode{kHIToolbarDisplayModeIconAndLabel});
}

TEST_F(CustomizationTest, ThePopUpAndTheBoxFollowChangesMadeFromOutsideTheSheet) {
    HIViewRef popup = sheetControl(kControlKindPopupButton);
    HIViewRef box = sheetControl(kControlKindCheckBox);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(box, nullptr);
    // These calls go to the toolbar and not to the sheet, whose controls have to take the new
    // values by themselves.
    HIToolbarSetDisplayMode(toolbar(), kHIToolbarDisplayModeIconOnly);
    HIToolbarSetDisplaySize(toolbar(), kHIToolbarDisplaySizeSmall);
    EXPECT_EQ(GetControl32BitValue(popup), SInt32{kHIToolbarDisplayModeIconOnly});
    EXPECT_EQ(GetControl32BitValue(box), kControlCheckBoxCheckedValue);
    HIToolbarSetDisplaySize(toolbar(), kHIToolbarDisplaySizeDefault);
    EXPECT_EQ(GetControl32BitValue(box), kControlCheckBoxUncheckedValue);
    // The box was last unchecked from outside, so a click has to check it. Had it only been drawn
    // unchecked while still holding the old value, the click would have set the default size.
    clickView(box);
    HIToolbarDisplaySize size = 0;
    HIToolbarGetDisplaySize(toolbar(), &size);
    EXPECT_EQ(size, HIToolbarDisplaySize{kHIToolbarDisplaySizeSmall}) << "a click checks it again";
}

// The preferences keep what they read for the life of the process, so this runs without the
// leak check.
class SavedCustomizationTest : public testing::Test {
protected:
    // The clock is declared first, so it is in place before the application starts and stays until
    // after it has gone.
    qvplat::ScopedVirtualClock clock_;
    RunningApplication application_;
};

TEST_F(SavedCustomizationTest, WhatTheSheetChangedComesBackFromThePreferencesFile) {
    namespace fs = std::filesystem;
    const std::vector<std::string> defaults = {"test.open", "test.save", kCustomize};
    const std::vector<std::string> allowed = {"test.open", "test.save", "test.print", kCustomize};
    {
        // The block ends this window, toolbar and delegate before a second toolbar with the same
        // identifier is made. The delegate is declared last and so goes first.
        ShownWindow window;
        // The second attribute makes the toolbar save its configuration. It is saved for the
        // identifier, so the toolbar made further down has to use the same one.
        OwnedToolbar toolbar("test.saved", kHIToolbarIsConfigurable | kHIToolbarAutoSavesConfig);
        TestDelegate delegate(toolbar, defaults, allowed, kItems);
        SetWindowToolbar(window, toolbar);
        ShowHideWindowToolbar(window, true, false);
        clickView(viewOf(itemAt(toolbar, 2)));
        qvplat::ToolbarCustomization* customization = recordOf(toolbar).customization();
        ASSERT_NE(customization, nullptr);
        Point beforeSave = screenCenterOf(viewOf(itemAt(toolbar, 1)));
        beforeSave.h = static_cast<short>(beforeSave.h - 2);
        // Entry 2 of the palette is Print, the third of the allowed identifiers. Dropped before
        // Save it gives open, print, save, customize, and the next drag takes Open out.
        dragMouse(screenCenterOf(customization->palette()[2].view), beforeSave);
        dragMouse(screenCenterOf(viewOf(itemAt(toolbar, 0))), point(300, 350));
        clickView(customization->sheet().defaultButton);
        EXPECT_EQ(identifiersOf(toolbar),
                  (std::vector<std::string>{"test.print", "test.save", kCustomize}));
        // This writes the changed values to the file. The copy below is made from the file, so it
        // would lack them otherwise.
        EXPECT_TRUE(CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication));
    }
    // Another home with the preferences file alone: a process that has not read it yet.
    const fs::path home = std::getenv("HOME");
    const fs::path again = home / "again";
    // The copy creates its own target directory but not the one above it, so Library has to exist
    // first.
    fs::create_directories(again / "Library");
    fs::copy(home / "Library" / "Preferences", again / "Library" / "Preferences");
    // The new home has to be set before the second toolbar is made, since that is when the saved
    // configuration is looked up.
    setenv("HOME", again.c_str(), 1);
    OwnedToolbar made("test.saved", kHIToolbarIsConfigurable | kHIToolbarAutoSavesConfig);
    TestDelegate delegate(made, defaults, allowed, kItems);
    // The delegate still names Open, Save and customize as the defaults, so this order can only
    // have come from the saved configuration.
    EXPECT_EQ(identifiersOf(made),
              (std::vector<std::string>{"test.print", "test.save", kCustomize}));
}

}  // namespace
