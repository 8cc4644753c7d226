#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/Menu.h"
#include "QV_Lib/Windows/QV_MenuUtils.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"
#include "Support/QV_Lib/Windows/NibBundle.h"

namespace {

using menutest::appendItem;
using menutest::MenusTest;
using menutest::ScopedMenu;

class QV_MenuUtilsTest : public MenusTest {};

// "1" for each enabled entry, "0" for each disabled one; item 0 first.
std::string enabling(MenuRef menu) {
    std::string states;
    for (MenuItemIndex item = 0; item <= CountMenuItems(menu); ++item) {
        states += IsMenuItemEnabled(menu, item) ? '1' : '0';
    }
    return states;
}

TEST_F(QV_MenuUtilsTest, EnableMenuItemSetsTheItemOrWithZeroTheWholeMenu) {
    ScopedMenu menu;
    for (const char* text : {"Cut", "Copy", "Paste"}) appendItem(menu, text);
    struct Step {
        const char* label;
        MenuItemIndex item;
        Boolean enable;
        const char* expected;
    };
    const Step steps[] = {
        {"disable an item", 2, false, "1101"},
        {"disable the menu", 0, false, "0101"},
        {"enable the menu", 0, true, "1101"},
        {"enable the item again", 2, true, "1111"},
        {"an item past the last changes nothing", 9, false, "1111"},
    };
    for (const Step& step : steps) {
        QV_EnableMenuItem(menu, step.item, step.enable);
        EXPECT_EQ(enabling(menu), step.expected) << step.label;
    }
}

TEST_F(QV_MenuUtilsTest, EnableMenuItemForACommandUsesItsMenuAndItem) {
    ScopedMenu menu;
    for (const char* text : {"Cut", "Copy"}) appendItem(menu, text);
    HICommand command{};
    command.commandID = 'copy';
    command.menu.menuRef = menu;
    command.menu.menuItemIndex = 2;
    QV_EnableMenuItem(&command, false);
    EXPECT_EQ(enabling(menu), "110");
    QV_EnableMenuItem(&command, true);
    EXPECT_EQ(enabling(menu), "111");
    QV_EnableMenuItem(nullptr, false);  // must not reach anything
}

TEST_F(QV_MenuUtilsTest, GetSubMenuFindsTheFirstSubmenuWithTheID) {
    ScopedMenu menu(1), first(200), second(200), other(300);
    for (const char* text : {"Plain", "Other", "First", "Plain", "Second"}) appendItem(menu, text);
    SetMenuItemHierarchicalMenu(menu, 2, other);
    SetMenuItemHierarchicalMenu(menu, 3, first);
    SetMenuItemHierarchicalMenu(menu, 5, second);
    struct Case {
        const char* label;
        MenuRef menu;
        MenuID id;
        MenuRef expected;
    };
    const Case cases[] = {
        {"first of two with the ID", menu, 200, first},
        {"one with the ID", menu, 300, other},
        {"no submenu has the ID", menu, 1, nullptr},
        {"a menu without submenus", other, 200, nullptr},
        {"no menu", nullptr, 200, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(QV_GetSubMenu(c.menu, c.id), c.expected) << c.label;
}

TEST_F(QV_MenuUtilsTest, EnableMenuBarChangesEveryMenuOfTheBarAndKeepsNoReference) {
    ScopedMenu file(1), edit(2), view(3), popup(300);
    for (MenuRef menu : {file.get(), edit.get(), view.get()}) {
        appendItem(menu, "Item");
        InsertMenu(menu, 0);
    }
    InsertMenu(popup, kInsertHierarchicalMenu);
    const std::size_t liveBefore = qvplat::Object::liveCount();

    QV_EnableMenuBar(false);
    for (MenuRef menu : {file.get(), edit.get(), view.get()}) {
        EXPECT_EQ(enabling(menu), "01")
            << "menu " << GetMenuID(menu) << ": only the whole menu should be disabled";
        EXPECT_EQ(GetMenuRetainCount(menu), 2u) << "the bar's list should have been disposed";
    }
    EXPECT_TRUE(IsMenuItemEnabled(popup, 0)) << "a hierarchical menu is not in the bar";
    QV_EnableMenuBar(true);
    for (MenuRef menu : {file.get(), edit.get(), view.get()}) EXPECT_EQ(enabling(menu), "11");
    EXPECT_EQ(qvplat::Object::liveCount(), liveBefore) << "the list left objects behind";

    ClearMenuBar();
    QV_EnableMenuBar(false);  // an empty bar has no entry to read
    EXPECT_TRUE(IsMenuItemEnabled(file, 0));
}

TEST_F(QV_MenuUtilsTest, InvalMenuBarMarksEveryMenuOfTheBar) {
    ScopedMenu file(1), edit(2), loose(3);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    QV_InvalMenuBar();
    auto invalid = [](MenuRef menu) { return qvplat::Menu::live(menu)->enablingInvalid(); };
    EXPECT_TRUE(invalid(file));
    EXPECT_TRUE(invalid(edit));
    EXPECT_FALSE(invalid(loose)) << "a menu outside the bar is left alone";
}

// Views.nib's bundle is the main bundle.
class QV_MenuLoadTest : public nibtest::NibBundle, public QV_MenuUtilsTest {};

TEST_F(QV_MenuLoadTest, LoadMakesTheNamedMenuForTheCaller) {
    MenuRef menu = nullptr;
    ASSERT_EQ(QV_Menu::Load(&menu, CFSTR("Views"), CFSTR("Context")), noErr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuID(menu), 200);
    EXPECT_EQ(menutest::itemText(menu, 2), "Cut");
    EXPECT_EQ(GetMenuRetainCount(menu), 1u) << "one reference, the caller's";

    MenuRef held = menu;
    RetainMenu(held);  // to watch the loaded menu let go of
    ASSERT_EQ(QV_Menu::Load(&menu, CFSTR("Views"), CFSTR("Context")), noErr);
    EXPECT_NE(menu, held) << "a fresh menu";
    EXPECT_EQ(GetMenuRetainCount(held), 1u) << "the menu held before should have been released";
    ReleaseMenu(held);
    ReleaseMenu(menu);
}

TEST_F(QV_MenuLoadTest, FailedLoadAnswersTheStatusAndStillReleasesTheHeldMenu) {
    struct Case {
        const char* label;
        CFStringRef nib;
        CFStringRef menu;
        OSStatus expected;
    };
    const Case cases[] = {
        {"no such menu", CFSTR("Views"), CFSTR("Other"), kIBCarbonRuntimeCantFindObject},
        {"a window's name", CFSTR("Views"), CFSTR("Panel"),
         kIBCarbonRuntimeObjectNotOfRequestedType},
        {"no such nib", CFSTR("Missing"), CFSTR("Context"), kIBCarbonRuntimeCantFindNibFile},
    };
    for (const Case& c : cases) {
        ScopedMenu held;
        MenuRef menu = held;
        RetainMenu(menu);  // the reference Load lets go of
        EXPECT_EQ(QV_Menu::Load(&menu, c.nib, c.menu), c.expected) << c.label;
        EXPECT_EQ(menu, nullptr) << c.label;
        EXPECT_EQ(GetMenuRetainCount(held), 1u) << c.label;
    }
    EXPECT_EQ(QV_Menu::Load(nullptr, CFSTR("Views"), CFSTR("Context")), paramErr);
}

}  // namespace
