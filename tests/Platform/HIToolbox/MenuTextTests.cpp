#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using menutest::itemText;
using menutest::MenusTest;
using menutest::pascal;
using menutest::ScopedMenu;

struct Item {
    std::string text;
    bool enabled = true;
    CharParameter mark = noMark;
    Style style = 0;
    CharParameter key = 0;
    short icon = 0;
    bool separator = false;

    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* os) {
    *os << "{\"" << item.text << "\" enabled " << item.enabled << " mark " << item.mark << " style "
        << int(item.style) << " key " << item.key << " icon " << item.icon << " separator "
        << item.separator << "}";
}

std::vector<Item> itemsOf(MenuRef menu) {
    std::vector<Item> items;
    for (MenuItemIndex i = 1; i <= CountMenuItems(menu); ++i) {
        Item item{.text = itemText(menu, i), .enabled = bool(IsMenuItemEnabled(menu, i))};
        GetItemMark(menu, i, &item.mark);
        GetItemStyle(menu, i, &item.style);
        GetItemCmd(menu, i, &item.key);
        GetItemIcon(menu, i, &item.icon);
        MenuItemAttributes attributes = 0;
        GetMenuItemAttributes(menu, i, &attributes);
        item.separator = attributes & kMenuItemAttrSeparator;
        items.push_back(item);
    }
    return items;
}

struct Case {
    const char* label;
    std::string data;
    std::vector<Item> expected;
};

class AppendMenuText : public MenusTest, public testing::WithParamInterface<Case> {};

TEST_P(AppendMenuText, ReadsMetacharacters) {
    ScopedMenu menu;
    auto data = pascal(GetParam().data);
    AppendMenu(menu, data.data());
    EXPECT_EQ(itemsOf(menu), GetParam().expected);
}

const Case kCases[] = {
    {"semicolon separates", "Open;Close", {{.text = "Open"}, {.text = "Close"}}},
    {"return separates", "Open\rClose", {{.text = "Open"}, {.text = "Close"}}},
    {"empty items are skipped", ";Open;;Close;", {{.text = "Open"}, {.text = "Close"}}},
    {"parenthesis disables", "(Undo", {{.text = "Undo", .enabled = false}}},
    {"parenthesis anywhere disables", "Un(do", {{.text = "Undo", .enabled = false}}},
    {"hyphen alone separates",
     "A;-;B",
     {{.text = "A"}, {.text = "-", .enabled = false, .separator = true}, {.text = "B"}}},
    {"disabled hyphen separates", "(-", {{.text = "-", .enabled = false, .separator = true}}},
    {"hyphen in text is text", "-Minus", {{.text = "-Minus"}}},
    {"mark", "Ruled!\x12", {{.text = "Ruled", .mark = kCheckCharCode}}},
    {"styles add up", "Strong<B<U", {{.text = "Strong", .style = 1 | 4}}},
    {"command key", "Save/S", {{.text = "Save", .key = 'S'}}},
    {"icon number", "^3Phone", {{.text = "Phone", .icon = 3}}},
    {"all at once",
     "(Copy/C!\x12<I^1;Paste/V",
     {{.text = "Copy", .enabled = false, .mark = kCheckCharCode, .style = 2, .key = 'C', .icon = 1},
      {.text = "Paste", .key = 'V'}}},
    {"metacharacter at the end takes nothing", "Save/;Quit/", {{.text = "Save"}, {.text = "Quit"}}},
    // "／" is 0x81 0x5E: its trail byte is '^' but belongs to the character.
    {"trail byte is no metacharacter",
     "A\x81\x5E"
     "B",
     {{.text = "A／B"}}},
    {"Japanese item", "\x83\x81\x83\x82/M", {{.text = "メモ", .key = 'M'}}},
};

INSTANTIATE_TEST_SUITE_P(Metacharacters, AppendMenuText, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.label;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST_F(MenusTest, AppendMenuAddsAfterExistingItems) {
    ScopedMenu menu;
    menutest::appendItem(menu, "first");
    auto data = pascal("second;third");
    AppendMenu(menu, data.data());
    ASSERT_EQ(CountMenuItems(menu), 3);
    EXPECT_EQ(itemText(menu, 3), "third");
}

}  // namespace
