#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/HIToolbox/MenuBar.h"
#include "Platform/Memory/MacMemory.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using menutest::MenusTest;
using menutest::ScopedMenu;

std::vector<MenuID> barIDs() {
    std::vector<MenuID> ids;
    for (const auto& menu : qvplat::MenuBar::the().menus()) ids.push_back(GetMenuID(menu.get()));
    return ids;
}

using IDs = std::vector<MenuID>;

TEST_F(MenusTest, InsertMenuPlacesMenusBeforeTheGivenID) {
    ScopedMenu file(1), edit(2), view(3), help(4);
    InsertMenu(file, 0);
    InsertMenu(help, 0);
    InsertMenu(edit, 4);
    InsertMenu(view, 999);  // An unknown ID appends.
    EXPECT_EQ(barIDs(), (IDs{1, 2, 4, 3}));
    InsertMenu(file, 3);
    EXPECT_EQ(barIDs(), (IDs{1, 2, 4, 3})) << "a menu is in the bar at most once";
    EXPECT_EQ(GetMenuRetainCount(file), 2u) << "the bar holds one reference";
}

TEST_F(MenusTest, DeleteMenuAndClearMenuBarLetTheirReferencesGo) {
    ScopedMenu file(1), edit(2), popup(300);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    InsertMenu(popup, kInsertHierarchicalMenu);
    EXPECT_EQ(GetMenuHandle(2), edit.get());
    EXPECT_EQ(GetMenuHandle(300), popup.get()) << "the hierarchical list is searched too";
    EXPECT_EQ(barIDs(), (IDs{1, 2})) << "hierarchical menus have no title in the bar";
    DeleteMenu(2);
    EXPECT_EQ(GetMenuHandle(2), nullptr);
    EXPECT_EQ(GetMenuRetainCount(edit), 1u);
    DeleteMenu(300);
    EXPECT_EQ(GetMenuRetainCount(popup), 1u);
    ClearMenuBar();
    EXPECT_EQ(GetMenuHandle(1), nullptr);
    EXPECT_EQ(GetMenuRetainCount(file), 1u);
}

// Reads the list as the framework does: entries from the first offset up to and including
// the last entry's offset.
std::vector<MenuBarMenu> readList(MenuBarHandle handle, MenuBarHeader& header) {
    HLock(handle);
    std::memcpy(&header, *handle, sizeof header);
    std::vector<MenuBarMenu> entries;
    for (SInt16 offset = kMenuBarFirstMenuOffset; offset <= header.lastMenu;
         offset += sizeof(MenuBarMenu)) {
        MenuBarMenu entry;
        std::memcpy(&entry, *handle + offset, sizeof entry);
        entries.push_back(entry);
    }
    HUnlock(handle);
    return entries;
}

TEST_F(MenusTest, GetMenuBarListsEveryMenuWithItsTitleEdge) {
    ScopedMenu file(1), edit(2), help(3);
    SetMenuTitleWithCFString(file, CFSTR("File"));
    SetMenuTitleWithCFString(edit, CFSTR("編集"));
    SetMenuTitleWithCFString(help, CFSTR("Help"));
    for (MenuRef menu : {file.get(), edit.get(), help.get()}) InsertMenu(menu, 0);

    MenuBarHandle list = GetMenuBar();
    ASSERT_NE(list, nullptr);
    MenuBarHeader header{};
    std::vector<MenuBarMenu> entries = readList(list, header);
    EXPECT_EQ(header.lastMenu, 8 + 2 * 16);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.front().menu, file.get());
    EXPECT_EQ(entries[1].menu, edit.get());
    EXPECT_EQ(entries.back().menu, help.get()) << "the last entry is the one lastMenu names";
    EXPECT_LT(entries[0].menuLeft, entries[1].menuLeft);
    EXPECT_LT(entries[1].menuLeft, entries[2].menuLeft);
    EXPECT_GT(header.lastRight, entries[2].menuLeft);
    EXPECT_EQ(GetMenuRetainCount(file), 3u) << "creator, bar and list each hold one";

    // What QV_EnableMenuBar does with the list: every menu, first and last included.
    for (const MenuBarMenu& entry : entries) DisableMenuItem(entry.menu, 0);
    EXPECT_FALSE(IsMenuItemEnabled(file, 0));
    EXPECT_FALSE(IsMenuItemEnabled(help, 0));

    EXPECT_EQ(DisposeMenuBar(list), noErr);
    EXPECT_EQ(GetMenuRetainCount(file), 2u);
}

TEST_F(MenusTest, EmptyBarGivesAListWithoutEntries) {
    MenuBarHandle list = GetMenuBar();
    MenuBarHeader header{.lastMenu = -1, .lastRight = -1, .mbResID = -1};
    EXPECT_TRUE(readList(list, header).empty());
    EXPECT_EQ(header.lastMenu, 0);
    EXPECT_EQ(DisposeMenuBar(list), noErr);
}

TEST_F(MenusTest, SetMenuBarInstallsTheListsMenus) {
    ScopedMenu file(1), edit(2), old(9);
    InsertMenu(old, 0);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    MenuBarHandle saved = GetMenuBar();
    ClearMenuBar();
    InsertMenu(old, 0);
    SetMenuBar(saved);
    EXPECT_EQ(barIDs(), (IDs{9, 1, 2}));
    DeleteMenu(9);
    EXPECT_EQ(GetMenuRetainCount(old), 2u) << "creator and the saved list";
    SetMenuBar(saved);
    EXPECT_EQ(barIDs(), (IDs{9, 1, 2})) << "the list is the caller's and can be set again";
    DisposeMenuBar(saved);
    EXPECT_EQ(GetMenuRetainCount(old), 2u) << "creator and bar";
}

TEST_F(MenusTest, SetMenuBarSkipsWhatIsNoLiveMenu) {
    ScopedMenu live(1);
    MenuRef gone = nullptr;
    CreateNewMenu(2, 0, &gone);
    ReleaseMenu(gone);
    // A list written by hand: a destroyed menu, a live one, and a last offset past the end.
    Handle list = NewHandleClear(kMenuBarFirstMenuOffset + 2 * sizeof(MenuBarMenu));
    MenuBarHeader header{.lastMenu = 8 + 16 * 5, .lastRight = 0, .mbResID = 0};
    MenuBarMenu entries[2] = {{.menu = gone, .menuLeft = 10}, {.menu = live, .menuLeft = 40}};
    std::memcpy(*list, &header, sizeof header);
    std::memcpy(*list + kMenuBarFirstMenuOffset, entries, sizeof entries);
    SetMenuBar(list);
    EXPECT_EQ(barIDs(), IDs{1});
    DisposeHandle(list);

    Handle tooSmall = NewHandle(3);
    SetMenuBar(tooSmall);
    EXPECT_TRUE(barIDs().empty());
    DisposeHandle(tooSmall);
    EXPECT_EQ(DisposeMenuBar(nullptr), paramErr);
}

TEST_F(MenusTest, DrawAndInvalMenuBarRecordARedraw) {
    for (void (*call)() : {&DrawMenuBar, &InvalMenuBar}) {
        qvplat::MenuBar::the().setNeedsRedraw(false);
        call();
        EXPECT_TRUE(qvplat::MenuBar::the().needsRedraw());
    }
    qvplat::MenuBar::the().setNeedsRedraw(false);
}

}  // namespace
