#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using menutest::appendItem;
using menutest::itemText;
using menutest::MenusTest;
using menutest::pascal;
using menutest::ScopedMenu;

std::vector<std::string> texts(MenuRef menu) {
    std::vector<std::string> result;
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) result.push_back(itemText(menu, i));
    return result;
}

using Texts = std::vector<std::string>;

TEST_F(MenusTest, MenuIsCountedObjectSharingItsAddress) {
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(200, 0x10, &menu), noErr);
    EXPECT_EQ(GetMenuRetainCount(menu), 1u);
    EXPECT_STREQ(qvplat::typeName(CFGetTypeID(menu)), "Menu");
    EXPECT_EQ(RetainMenu(menu), noErr);
    EXPECT_EQ(CFGetRetainCount(menu), 2) << "the CFTypeRef and the MenuRef are the same object";
    CFRelease(menu);
    EXPECT_EQ(GetMenuRetainCount(menu), 1u);
    EXPECT_EQ(GetMenuID(menu), 200);
    MenuAttributes attributes = 0xDEAD;
    EXPECT_EQ(GetMenuAttributes(menu, &attributes), noErr);
    EXPECT_EQ(attributes, 0x10u);
    DisposeMenu(menu);
}

TEST_F(MenusTest, DestroyedMenuIsRefusedInsteadOfReached) {
    MenuRef menu = nullptr;
    ASSERT_EQ(CreateNewMenu(1, 0, &menu), noErr);
    ASSERT_EQ(ReleaseMenu(menu), noErr);
    EXPECT_EQ(RetainMenu(menu), menuInvalidErr);
    EXPECT_EQ(ReleaseMenu(menu), menuInvalidErr);
    EXPECT_EQ(GetMenuRetainCount(menu), 0u);
    EXPECT_EQ(CountMenuItems(menu), 0);
    EXPECT_EQ(GetMenuEventTarget(menu), nullptr);
    EXPECT_EQ(RetainMenu(nullptr), paramErr);
}

TEST_F(MenusTest, MenuEventTargetPassesEventsOnToTheApplication) {
    ScopedMenu menu;
    eventtest::EventRecorder seen;
    seen.install(GetMenuEventTarget(menu), "menu");
    seen.install(GetApplicationEventTarget(), "application");
    eventtest::ScopedEvent event;
    EXPECT_EQ(SendEventToEventTarget(event.get(), GetMenuEventTarget(menu)), eventNotHandledErr);
    EXPECT_EQ(seen.sequence(), (eventtest::Sequence{"menu", "application"}));
}

TEST_F(MenusTest, ItemsAreInsertedAfterTheGivenItem) {
    struct Case {
        const char* label;
        MenuItemIndex after;
        Texts expected;
    };
    const Case cases[] = {
        {"after 0 goes to the top", 0, {"new", "a", "b"}},
        {"after 1 goes between", 1, {"a", "new", "b"}},
        {"after the last appends", 2, {"a", "b", "new"}},
        {"past the last appends", 99, {"a", "b", "new"}},
    };
    for (const Case& c : cases) {
        ScopedMenu menu;
        appendItem(menu, "a");
        appendItem(menu, "b");
        CFStringRef text = qvplat::String::fromUTF8("new");
        EXPECT_EQ(InsertMenuItemTextWithCFString(menu, text, c.after, 0, 'newc'), noErr);
        CFRelease(text);
        EXPECT_EQ(texts(menu), c.expected) << c.label;
    }
}

TEST_F(MenusTest, AppendedItemKeepsTextAttributesAndCommand) {
    ScopedMenu menu;
    appendItem(menu, "first");
    MenuItemIndex index =
        appendItem(menu, "(Not/Meta;", 'copy', kMenuItemAttrDisabled | kMenuItemAttrHidden);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(itemText(menu, 2), "(Not/Meta;") << "CFString text is never read for metacharacters";
    EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
    MenuItemAttributes attributes = 0;
    EXPECT_EQ(GetMenuItemAttributes(menu, 2, &attributes), noErr);
    EXPECT_EQ(attributes, kMenuItemAttrDisabled | kMenuItemAttrHidden);
    MenuCommand command = 0;
    EXPECT_EQ(GetMenuItemCommandID(menu, 2, &command), noErr);
    EXPECT_EQ(command, 'copy');
}

TEST_F(MenusTest, ItemCallsAnswerWhyThereIsNoItem) {
    ScopedMenu menu;
    appendItem(menu, "only");
    CFStringRef text = CFSTR("x");
    CFStringRef copied = text;
    EXPECT_EQ(CopyMenuItemTextAsCFString(menu, 0, &copied), menuItemNotFoundErr);
    EXPECT_EQ(CopyMenuItemTextAsCFString(menu, 2, &copied), menuItemNotFoundErr);
    EXPECT_EQ(copied, text) << "a failed copy leaves the out-parameter alone";
    EXPECT_EQ(SetMenuItemTextWithCFString(menu, 2, text), menuItemNotFoundErr);
    EXPECT_EQ(SetMenuItemTextWithCFString(nullptr, 1, text), paramErr);
    EXPECT_EQ(SetMenuItemTextWithCFString(menu, 1, nullptr), paramErr);
    EXPECT_EQ(AppendMenuItemTextWithCFString(nullptr, text, 0, 0, nullptr), paramErr);
    EXPECT_EQ(itemText(menu, 1), "only");
}

TEST_F(MenusTest, ItemTextIsReplaced) {
    ScopedMenu menu;
    appendItem(menu, "Show Browser", 'Brow');
    EXPECT_EQ(SetMenuItemTextWithCFString(menu, 1, CFSTR("Hide Browser")), noErr);
    EXPECT_EQ(itemText(menu, 1), "Hide Browser");
}

TEST_F(MenusTest, MacJapaneseItemTextRoundTrips) {
    ScopedMenu menu;
    appendItem(menu, "x");
    // "メモ(/)" in Shift-JIS: metacharacters in SetMenuItemText are shown as they are.
    auto text = pascal("\x83\x81\x83\x82(/)");
    SetMenuItemText(menu, 1, text.data());
    EXPECT_EQ(itemText(menu, 1), "メモ(/)");
    Str255 read;
    read[0] = 0xEE;
    GetMenuItemText(menu, 1, read);
    EXPECT_EQ(std::basic_string<unsigned char>(read, read + read[0] + 1), text);
}

TEST_F(MenusTest, LongItemTextIsCutBetweenDoubleByteCharacters) {
    ScopedMenu menu;
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "あ";
    appendItem(menu, longText.c_str());
    Str255 read;
    GetMenuItemText(menu, 1, read);
    ASSERT_EQ(read[0], 254) << "127 two-byte characters fit in 255 bytes";
    for (int i = 1; i <= 254; i += 2) {
        ASSERT_EQ(read[i], 0x82);
        ASSERT_EQ(read[i + 1], 0xA0);
    }
    read[0] = 0x55;
    GetMenuItemText(menu, 9, read);
    EXPECT_EQ(read[0], 0) << "a missing item reads as empty";
}

TEST_F(MenusTest, DeleteMenuItemsRemovesARangeClippedToTheEnd) {
    struct Case {
        const char* label;
        MenuItemIndex first;
        ItemCount count;
        OSStatus status;
        Texts expected;
    };
    const Case cases[] = {
        {"middle two", 2, 2, noErr, {"a", "d"}},
        {"past the end", 3, 10, noErr, {"a", "b"}},
        {"none", 1, 0, noErr, {"a", "b", "c", "d"}},
        {"item 0", 0, 1, menuItemNotFoundErr, {"a", "b", "c", "d"}},
        {"beyond the items", 5, 1, menuItemNotFoundErr, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        ScopedMenu menu;
        for (const char* text : {"a", "b", "c", "d"}) appendItem(menu, text);
        EXPECT_EQ(DeleteMenuItems(menu, c.first, c.count), c.status) << c.label;
        EXPECT_EQ(texts(menu), c.expected) << c.label;
    }
    ScopedMenu menu;
    appendItem(menu, "a");
    appendItem(menu, "b");
    DeleteMenuItem(menu, 1);
    EXPECT_EQ(texts(menu), Texts{"b"});
}

TEST_F(MenusTest, ItemZeroEnablesTheWholeMenuApartFromItsItems) {
    ScopedMenu menu;
    appendItem(menu, "a");
    appendItem(menu, "b");
    DisableMenuItem(menu, 0);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 0));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1)) << "items keep their own state";
    DisableMenuItem(menu, 2);
    EnableMenuItem(menu, 0);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 0));
    EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
    EXPECT_FALSE(IsMenuItemEnabled(menu, 3)) << "a missing item is not enabled";
    EXPECT_FALSE(IsMenuItemEnabled(nullptr, 0));
}

TEST_F(MenusTest, CheckMarksAndOtherMarks) {
    ScopedMenu menu;
    appendItem(menu, "a");
    appendItem(menu, "b");
    CheckMenuItem(menu, 1, true);
    SetItemMark(menu, 2, 0x13);
    CharParameter mark = -1;
    GetItemMark(menu, 1, &mark);
    EXPECT_EQ(mark, kCheckCharCode);
    GetItemMark(menu, 2, &mark);
    EXPECT_EQ(mark, 0x13);
    CheckMenuItem(menu, 1, false);
    GetItemMark(menu, 1, &mark);
    EXPECT_EQ(mark, noMark);
    CheckMenuItem(menu, 0, true);  // Item 0 has no mark; nothing happens.
    mark = -1;
    GetItemMark(menu, 7, &mark);
    EXPECT_EQ(mark, noMark) << "a missing item reads as unmarked";
}

TEST_F(MenusTest, SubmenuIsHeldByItsItem) {
    ScopedMenu menu;
    MenuRef submenu = nullptr;
    ASSERT_EQ(CreateNewMenu(300, 0, &submenu), noErr);
    appendItem(menu, "More");
    EXPECT_EQ(SetMenuItemHierarchicalMenu(menu, 1, submenu), noErr);
    EXPECT_EQ(GetMenuRetainCount(submenu), 2u);
    MenuRef found = nullptr;
    EXPECT_EQ(GetMenuItemHierarchicalMenu(menu, 1, &found), noErr);
    EXPECT_EQ(found, submenu);
    EXPECT_EQ(SetMenuItemHierarchicalMenu(menu, 1, nullptr), noErr);
    EXPECT_EQ(GetMenuRetainCount(submenu), 1u);
    EXPECT_EQ(GetMenuItemHierarchicalMenu(menu, 1, &found), noErr);
    EXPECT_EQ(found, nullptr);
    // Held again and left on the item: the fixture sees it freed with its menu.
    EXPECT_EQ(SetMenuItemHierarchicalMenu(menu, 1, submenu), noErr);
    ReleaseMenu(submenu);
}

TEST_F(MenusTest, MenuCannotBecomeItsOwnSubmenu) {
    ScopedMenu top(1);
    ScopedMenu middle(2);
    appendItem(top, "middle");
    appendItem(middle, "back to top");
    ASSERT_EQ(SetMenuItemHierarchicalMenu(top, 1, middle), noErr);
    EXPECT_EQ(SetMenuItemHierarchicalMenu(middle, 1, top), paramErr);
    EXPECT_EQ(SetMenuItemHierarchicalMenu(top, 1, top), paramErr);
    MenuRef found = reinterpret_cast<MenuRef>(0x1);
    EXPECT_EQ(GetMenuItemHierarchicalMenu(middle, 1, &found), noErr);
    EXPECT_EQ(found, nullptr);
}

TEST_F(MenusTest, DuplicateIsIndependentButSharesSubmenus) {
    ScopedMenu original(42);
    ScopedMenu submenu(43);
    SetMenuTitleWithCFString(original, CFSTR("Edit"));
    appendItem(original, "Copy", 'copy');
    appendItem(original, "Sub");
    SetMenuItemHierarchicalMenu(original, 2, submenu);
    DisableMenuItem(original, 1);
    eventtest::EventRecorder seen;
    seen.install(GetMenuEventTarget(original), "original");

    MenuRef copy = nullptr;
    ASSERT_EQ(DuplicateMenu(original, &copy), noErr);
    EXPECT_EQ(GetMenuID(copy), 42);
    CFStringRef title = nullptr;
    ASSERT_EQ(CopyMenuTitleAsCFString(copy, &title), noErr);
    EXPECT_EQ(menutest::utf8(title), "Edit");
    CFRelease(title);
    EXPECT_EQ(texts(copy), (Texts{"Copy", "Sub"}));
    EXPECT_FALSE(IsMenuItemEnabled(copy, 1));
    MenuRef shared = nullptr;
    GetMenuItemHierarchicalMenu(copy, 2, &shared);
    EXPECT_EQ(shared, submenu.get());

    SetMenuItemTextWithCFString(copy, 1, CFSTR("Changed"));
    DeleteMenuItem(copy, 2);
    EXPECT_EQ(texts(original), (Texts{"Copy", "Sub"}));
    eventtest::ScopedEvent event;
    SendEventToEventTargetWithOptions(event.get(), GetMenuEventTarget(copy),
                                      kEventTargetDontPropagate);
    EXPECT_TRUE(seen.sequence().empty()) << "the copy has no handlers of the original";
    ReleaseMenu(copy);
}

TEST_F(MenusTest, NewMenuTakesItsTitleInMacJapanese) {
    auto title = pascal("\x95\xd2\x8f\x57");  // "編集"
    MenuRef menu = NewMenu(7, title.data());
    CFStringRef copied = nullptr;
    ASSERT_EQ(CopyMenuTitleAsCFString(menu, &copied), noErr);
    EXPECT_EQ(menutest::utf8(copied), "編集");
    CFRelease(copied);
    DisposeMenu(menu);
}

TEST_F(MenusTest, CalcMenuSizeMeasuresItemTexts) {
    ScopedMenu narrow;
    appendItem(narrow, "Copy");
    appendItem(narrow, "-", 0, kMenuItemAttrSeparator);
    appendItem(narrow, "Paste");
    appendItem(narrow, "Hidden", 0, kMenuItemAttrHidden);
    EXPECT_EQ(GetMenuHeight(narrow), 0) << "nothing is measured before CalcMenuSize";
    CalcMenuSize(narrow);
    EXPECT_EQ(GetMenuHeight(narrow), 19 + 12 + 19) << "two items, a separator, a hidden item";

    ScopedMenu wide;
    appendItem(wide, "コピー");  // As many characters as "Copy" less one, but wide ones.
    appendItem(wide, "Paste");
    CalcMenuSize(wide);
    EXPECT_GT(GetMenuWidth(wide), GetMenuWidth(narrow));
    SInt16 withoutKey = GetMenuWidth(narrow);
    SetItemCmd(narrow, 1, 'C');
    CalcMenuSize(narrow);
    SInt16 withKey = GetMenuWidth(narrow);
    EXPECT_GT(withKey, withoutKey) << "a command key widens its item past the longest text";
    appendItem(narrow, "A much longer item text");
    CalcMenuSize(narrow);
    EXPECT_GT(GetMenuWidth(narrow), withKey);
}

}  // namespace
