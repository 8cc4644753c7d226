// Menus and menu bars made from a nib: IDs, titles, items with their commands, keys and
// states, submenus, the menu-bar list and the installed bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/HIToolbox/IBCarbonRuntime.h"
#include "Platform/HIToolbox/MenuBar.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/HIToolbox/NibTestSupport.h"

namespace {

using nibtest::nib;
using nibtest::NibTest;
using nibtest::ScopedNib;
using nibtest::utf8;

std::string titleOf(MenuRef menu) {
    CFStringRef title = nullptr;
    if (CopyMenuTitleAsCFString(menu, &title) != noErr || !title) return "<none>";
    std::string text = utf8(title);
    CFRelease(title);
    return text;
}

std::string textOf(MenuRef menu, MenuItemIndex item) {
    CFStringRef text = nullptr;
    if (CopyMenuItemTextAsCFString(menu, item, &text) != noErr || !text) return "<none>";
    std::string result = utf8(text);
    CFRelease(text);
    return result;
}

// One item as the menu calls report it.
struct ItemState {
    std::string text;
    MenuCommand command;
    CharParameter key;
    bool enabled;
    CharParameter mark;
    bool separator;
    bool operator==(const ItemState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ItemState& item) {
    return out << "{\"" << item.text << "\" command " << item.command << " key " << item.key
               << (item.enabled ? " enabled" : " disabled") << " mark " << item.mark
               << (item.separator ? " separator" : "") << "}";
}

std::vector<ItemState> itemsOf(MenuRef menu) {
    std::vector<ItemState> items;
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
        ItemState item{textOf(menu, i), 0xDEAD, -1, false, -1, false};
        GetMenuItemCommandID(menu, i, &item.command);
        GetItemCmd(menu, i, &item.key);
        item.enabled = IsMenuItemEnabled(menu, i);
        GetItemMark(menu, i, &item.mark);
        MenuItemAttributes attributes = 0;
        GetMenuItemAttributes(menu, i, &attributes);
        item.separator = attributes & kMenuItemAttrSeparator;
        items.push_back(item);
    }
    return items;
}

MenuRef submenuOf(MenuRef menu, MenuItemIndex item) {
    MenuRef submenu = nullptr;
    EXPECT_EQ(GetMenuItemHierarchicalMenu(menu, item, &submenu), noErr);
    return submenu;
}

const std::string kEditMenu = R"(
    <menu name="Edit" id="130" title="編集">
      <item text="Undo" command="undo" key="Z" enabled="false"/>
      <item separator="true"/>
      <item text="Wrap Lines" command="wrap" checked="true"/>
      <item text="Text Size">
        <menu id="131" title="Size"><item text="Larger" command="lrgr" key="+"/></menu>
      </item>
    </menu>)";

TEST_F(NibTest, MenuHasTheNibsIDTitleAndItems) {
    ScopedNib opened(openNib(nib(kEditMenu)));
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateMenuFromNib(opened, CFSTR("Edit"), &menu), noErr);
    EXPECT_EQ(GetMenuID(menu), 130);
    EXPECT_EQ(titleOf(menu), "編集");
    EXPECT_EQ(GetMenuRetainCount(menu), 1u) << "the caller holds the only reference";
    EXPECT_EQ(itemsOf(menu), (std::vector<ItemState>{
                                 {"Undo", 'undo', 'Z', false, noMark, false},
                                 {"", 0, 0, true, noMark, true},
                                 {"Wrap Lines", 'wrap', 0, true, kCheckCharCode, false},
                                 {"Text Size", 0, 0, true, noMark, false},
                             }));
    MenuRef submenu = submenuOf(menu, 4);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(GetMenuID(submenu), 131);
    EXPECT_EQ(titleOf(submenu), "Size");
    EXPECT_EQ(GetMenuRetainCount(submenu), 1u) << "only its item holds the submenu";
    EXPECT_EQ(itemsOf(submenu),
              (std::vector<ItemState>{{"Larger", 'lrgr', '+', true, noMark, false}}));
    ReleaseMenu(menu);
}

TEST_F(NibTest, CommandsOfANibMenuAreFoundThroughItsSubmenus) {
    ScopedNib opened(openNib(nib(kEditMenu)));
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateMenuFromNib(opened, CFSTR("Edit"), &menu), noErr);
    MenuRef found = nullptr;
    MenuItemIndex index = 0;
    EXPECT_EQ(GetIndMenuItemWithCommandID(menu, 'lrgr', 1, &found, &index), noErr);
    EXPECT_EQ(found, submenuOf(menu, 4));
    EXPECT_EQ(index, 1);
    ReleaseMenu(menu);
}

const std::string kMenuBar = R"(
    <menubar name="MenuBar">
      <menu id="128" title="File"><item text="New" command="new " key="N"/></menu>
      <menu id="130" title="Edit">
        <item text="Find"><menu id="131" title="Find"><item text="Next"/></menu></item>
      </menu>
      <menu id="129" title="View"/>
    </menubar>)";

TEST_F(NibTest, MenuBarIsAListOfItsMenusInOrderThatIsNotInstalled) {
    ScopedNib opened(openNib(nib(kMenuBar)));
    Handle bar = nullptr;
    ASSERT_EQ(CreateMenuBarFromNib(opened, CFSTR("MenuBar"), &bar), noErr);
    ASSERT_NE(bar, nullptr);
    std::vector<MenuRef> menus = qvplat::MenuBar::readHandle(bar);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(GetMenuID(menus[0]), 128);
    EXPECT_EQ(GetMenuID(menus[1]), 130);
    EXPECT_EQ(GetMenuID(menus[2]), 129);
    EXPECT_EQ(titleOf(menus[1]), "Edit");
    EXPECT_EQ(itemsOf(menus[0]),
              (std::vector<ItemState>{{"New", 'new ', 'N', true, noMark, false}}));
    EXPECT_EQ(GetMenuID(submenuOf(menus[1], 1)), 131);
    EXPECT_EQ(GetMenuHandle(128), nullptr) << "making the list installs nothing";
    EXPECT_EQ(DisposeMenuBar(bar), noErr);
}

TEST_F(NibTest, SetMenuBarFromNibInstallsTheBarInPlaceOfTheCurrentOne) {
    ScopedNib opened(openNib(nib(kMenuBar)));
    MenuRef old = nullptr;
    ASSERT_EQ(CreateNewMenu(500, 0, &old), noErr);
    InsertMenu(old, 0);
    ReleaseMenu(old);
    ASSERT_EQ(SetMenuBarFromNib(opened, CFSTR("MenuBar")), noErr);
    EXPECT_EQ(GetMenuHandle(500), nullptr) << "the bar before is replaced";
    MenuRef file = GetMenuHandle(128);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(titleOf(file), "File");
    EXPECT_EQ(GetMenuRetainCount(file), 1u) << "the bar holds the only reference";
    Handle current = GetMenuBar();
    std::vector<MenuRef> menus = qvplat::MenuBar::readHandle(current);
    DisposeMenuBar(current);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0], file);
    EXPECT_EQ(GetMenuID(menus[2]), 129);
    MenuRef found = nullptr;
    MenuItemIndex index = 0;
    EXPECT_EQ(GetIndMenuItemWithCommandID(nullptr, 'new ', 1, &found, &index), noErr)
        << "the installed bar's commands are found";
    EXPECT_EQ(found, file);
}

TEST_F(NibTest, EmptyMenuBarAndEmptyMenuAreMadeToo) {
    ScopedNib opened(openNib(nib("<menubar name=\"Bar\"/><menu name=\"M\"/>")));
    Handle bar = nullptr;
    ASSERT_EQ(CreateMenuBarFromNib(opened, CFSTR("Bar"), &bar), noErr);
    EXPECT_TRUE(qvplat::MenuBar::readHandle(bar).empty());
    DisposeMenuBar(bar);
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateMenuFromNib(opened, CFSTR("M"), &menu), noErr);
    EXPECT_EQ(GetMenuID(menu), 0);
    EXPECT_EQ(titleOf(menu), "");
    EXPECT_EQ(CountMenuItems(menu), 0);
    ReleaseMenu(menu);
}

}  // namespace
