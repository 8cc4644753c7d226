#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/HIToolbox/MenuCommands.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using eventtest::TestTarget;
using menutest::appendItem;
using menutest::itemText;
using menutest::MenusTest;
using menutest::ScopedMenu;

constexpr EventTypeSpec kUpdateStatus{kEventClassCommand, kEventCommandUpdateStatus};

HICommand commandIn(EventRef event) {
    HICommand command{};
    command.commandID = 'none';
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command,
                      nullptr, &command);
    return command;
}

std::string code(UInt32 value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

TEST_F(MenusTest, CommandIDsAreFoundDepthFirstThroughSubmenus) {
    ScopedMenu top(1), submenu(2);
    appendItem(top, "Copy", 'copy');
    appendItem(top, "More");
    appendItem(top, "Copy again", 'copy');
    appendItem(submenu, "Copy inside", 'copy');
    SetMenuItemHierarchicalMenu(top, 2, submenu);

    struct Case {
        UInt32 index;
        MenuRef menu;
        MenuItemIndex item;
    };
    for (const Case& c : {Case{1, top, 1}, Case{2, submenu, 1}, Case{3, top, 3}}) {
        MenuRef foundMenu = nullptr;
        MenuItemIndex foundItem = 0;
        EXPECT_EQ(GetIndMenuItemWithCommandID(top, 'copy', c.index, &foundMenu, &foundItem), noErr);
        EXPECT_EQ(foundMenu, c.menu) << "match " << c.index;
        EXPECT_EQ(foundItem, c.item) << "match " << c.index;
    }
    MenuRef sentinel = reinterpret_cast<MenuRef>(0x5);
    MenuItemIndex sentinelItem = 77;
    for (UInt32 index : {0u, 4u}) {
        EXPECT_EQ(GetIndMenuItemWithCommandID(top, 'copy', index, &sentinel, &sentinelItem),
                  menuItemNotFoundErr);
    }
    EXPECT_EQ(GetIndMenuItemWithCommandID(top, 'past', 1, &sentinel, &sentinelItem),
              menuItemNotFoundErr);
    EXPECT_EQ(sentinel, reinterpret_cast<MenuRef>(0x5));
    EXPECT_EQ(sentinelItem, 77);
}

TEST_F(MenusTest, NullMenuSearchesTheMenuBar) {
    ScopedMenu file(1), edit(2);
    appendItem(file, "Open", 'open');
    appendItem(edit, "Undo", 'undo');
    appendItem(edit, "Copy", 'copy');
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    MenuRef foundMenu = nullptr;
    MenuItemIndex foundItem = 0;
    EXPECT_EQ(GetIndMenuItemWithCommandID(nullptr, 'copy', 1, &foundMenu, &foundItem), noErr);
    EXPECT_EQ(foundMenu, edit.get());
    EXPECT_EQ(foundItem, 2);
    DisableMenuCommand(nullptr, 'copy');
    EXPECT_FALSE(IsMenuItemEnabled(edit, 2));
    EXPECT_TRUE(IsMenuItemEnabled(edit, 1));
    EnableMenuCommand(nullptr, 'copy');
    EXPECT_TRUE(IsMenuItemEnabled(edit, 2));
    DisableMenuCommand(file, 'copy');  // Not in that menu: nothing changes.
    EXPECT_TRUE(IsMenuItemEnabled(edit, 2));
}

TEST_F(MenusTest, CommandIDCallsAnswerMissingItems) {
    ScopedMenu menu;
    appendItem(menu, "a", 'aaaa');
    EXPECT_EQ(SetMenuItemCommandID(menu, 1, 'bbbb'), noErr);
    MenuCommand command = 'none';
    EXPECT_EQ(GetMenuItemCommandID(menu, 2, &command), menuItemNotFoundErr);
    EXPECT_EQ(command, 'none');
    EXPECT_EQ(GetMenuItemCommandID(menu, 1, &command), noErr);
    EXPECT_EQ(code(command), "bbbb");
    EXPECT_EQ(SetMenuItemCommandID(nullptr, 1, 'x'), paramErr);
}

// A chosen item's command goes to the menu, then the user focus, then the application.
class MenuChoiceTest : public MenusTest {
protected:
    void SetUp() override {
        CreateNewMenu(5, 0, &menu);
        appendItem(menu, "Copy", 'copy');
        appendItem(menu, "Paste", 'past');
        qvplat::UserFocus::setFocus(&focus);
    }
    // Released before the fixture counts what is left.
    void TearDown() override {
        ReleaseMenu(menu);
        MenusTest::TearDown();
    }

    MenuRef menu = nullptr;
    EventRecorder seen;
    TestTarget focus{"focus", seen, GetApplicationEventTarget()};
};

TEST_F(MenuChoiceTest, ChosenItemSendsItsCommandFromTheMenu) {
    HICommand received{};
    seen.install(GetMenuEventTarget(menu), "menu");
    seen.install(&focus, "focus handler", CallNext::No, eventNotHandledErr,
                 {eventtest::kProcessCommand},
                 [&received](EventHandlerCallRef, EventRef event) { received = commandIn(event); });
    seen.install(GetApplicationEventTarget(), "application");
    EXPECT_EQ(qvplat::chooseMenuItem(menu, 2), eventNotHandledErr);
    EXPECT_EQ(seen.sequence(),
              (Sequence{"menu", "focus handler", "focus standard", "application"}));
    EXPECT_EQ(received.attributes, kHICommandFromMenu);
    EXPECT_EQ(code(received.commandID), "past");
    EXPECT_EQ(received.menu.menuRef, menu);
    EXPECT_EQ(received.menu.menuItemIndex, 2);
}

TEST_F(MenuChoiceTest, MenuHandlerThatTakesTheCommandEndsIt) {
    seen.install(GetMenuEventTarget(menu), "menu", CallNext::No, noErr);
    seen.install(&focus, "focus handler");
    EXPECT_EQ(qvplat::chooseMenuItem(menu, 1), noErr);
    EXPECT_EQ(seen.sequence(), Sequence{"menu"});
}

TEST_F(MenuChoiceTest, ItemsThatCannotBeChosenSendNothing) {
    seen.install(GetMenuEventTarget(menu), "menu");
    appendItem(menu, "-", 0, kMenuItemAttrSeparator);
    DisableMenuItem(menu, 2);
    EXPECT_EQ(qvplat::chooseMenuItem(menu, 2), eventNotHandledErr) << "disabled item";
    EXPECT_EQ(qvplat::chooseMenuItem(menu, 3), eventNotHandledErr) << "separator";
    DisableMenuItem(menu, 0);
    EXPECT_EQ(qvplat::chooseMenuItem(menu, 1), eventNotHandledErr) << "disabled menu";
    EXPECT_EQ(qvplat::chooseMenuItem(menu, 9), menuItemNotFoundErr);
    EXPECT_EQ(qvplat::chooseMenuItem(nullptr, 1), paramErr);
    EXPECT_TRUE(seen.sequence().empty());
}

TEST_F(MenuChoiceTest, HandlerMayReleaseTheChosenMenu) {
    MenuRef transient = nullptr;
    CreateNewMenu(6, 0, &transient);
    appendItem(transient, "Close", 'clos');
    seen.install(GetMenuEventTarget(transient), "menu", CallNext::No, eventNotHandledErr,
                 {eventtest::kProcessCommand},
                 [transient](EventHandlerCallRef, EventRef) { ReleaseMenu(transient); });
    seen.install(&focus, "focus handler", CallNext::No, noErr);
    EXPECT_EQ(qvplat::chooseMenuItem(transient, 1), noErr);
    EXPECT_EQ(seen.sequence(), (Sequence{"menu", "focus handler"}));
    EXPECT_EQ(GetMenuRetainCount(transient), 0u) << "gone once the command is done";
}

TEST_F(MenuChoiceTest, StatusIsAskedForEachItemWithACommandBeforeOpening) {
    appendItem(menu, "No command");
    appendItem(menu, "Show Browser", 'Brow');
    std::vector<std::string> asked;
    // As a tool does: disables the edit commands and renames the browser item.
    seen.install(&focus, "status", CallNext::No, noErr, {kUpdateStatus},
                 [&asked](EventHandlerCallRef, EventRef event) {
                     HICommand command = commandIn(event);
                     asked.push_back(code(command.commandID));
                     EXPECT_EQ(command.attributes, kHICommandFromMenu);
                     if (command.commandID == 'Brow') {
                         SetMenuItemTextWithCFString(command.menu.menuRef,
                                                     command.menu.menuItemIndex,
                                                     CFSTR("Hide Browser"));
                     } else {
                         DisableMenuItem(command.menu.menuRef, command.menu.menuItemIndex);
                     }
                 });
    EXPECT_EQ(qvplat::updateMenuCommandStatus(menu), noErr);
    EXPECT_EQ(asked, (std::vector<std::string>{"copy", "past", "Brow"}));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 1));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 3));
    EXPECT_EQ(itemText(menu, 4), "Hide Browser");
}

TEST_F(MenuChoiceTest, StatusHandlerMayDeleteItems) {
    std::vector<MenuItemIndex> asked;
    seen.install(&focus, "status", CallNext::No, noErr, {kUpdateStatus},
                 [&asked](EventHandlerCallRef, EventRef event) {
                     HICommand command = commandIn(event);
                     asked.push_back(command.menu.menuItemIndex);
                     DeleteMenuItems(command.menu.menuRef, 1, CountMenuItems(command.menu.menuRef));
                 });
    EXPECT_EQ(qvplat::updateMenuCommandStatus(menu), noErr);
    EXPECT_EQ(asked, std::vector<MenuItemIndex>{1});
}

TEST_F(MenuChoiceTest, InvalidatedEnablingIsUpdatedOnceForTheBarsMenus) {
    ScopedMenu other(6);
    appendItem(other, "Undo", 'undo');
    InsertMenu(menu, 0);
    InsertMenu(other, 0);
    std::vector<std::string> asked;
    seen.install(&focus, "status", CallNext::No, noErr, {kUpdateStatus},
                 [&asked](EventHandlerCallRef, EventRef event) {
                     asked.push_back(code(commandIn(event).commandID));
                 });
    qvplat::updateInvalidMenuEnabling();
    EXPECT_TRUE(asked.empty()) << "nothing was invalidated";
    EXPECT_EQ(InvalidateMenuEnabling(nullptr), noErr);
    qvplat::updateInvalidMenuEnabling();
    EXPECT_EQ(asked, (std::vector<std::string>{"copy", "past", "undo"}));
    asked.clear();
    qvplat::updateInvalidMenuEnabling();
    EXPECT_TRUE(asked.empty()) << "an update clears the request";
    EXPECT_EQ(InvalidateMenuEnabling(other), noErr);
    qvplat::updateInvalidMenuEnabling();
    EXPECT_EQ(asked, std::vector<std::string>{"undo"});
}

}  // namespace
