#pragma once
// Shared pieces of the menu tests: a fixture that empties the menu bar before checking that
// nothing leaked, owned menus, and text helpers.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Events/EventTestSupport.h"

namespace menutest {

class MenusTest : public eventtest::EventsTest {
protected:
    void TearDown() override {
        ClearMenuBar();
        eventtest::EventsTest::TearDown();
    }
};

// A menu released at the end of the scope.
class ScopedMenu {
public:
    explicit ScopedMenu(MenuID id = 128) { EXPECT_EQ(CreateNewMenu(id, 0, &menu_), noErr); }
    ~ScopedMenu() { ReleaseMenu(menu_); }
    ScopedMenu(const ScopedMenu&) = delete;
    ScopedMenu& operator=(const ScopedMenu&) = delete;

    MenuRef get() const { return menu_; }
    operator MenuRef() const { return menu_; }

private:
    MenuRef menu_ = nullptr;
};

// A length-prefixed copy of `text`, which must be at most 255 bytes.
inline std::basic_string<unsigned char> pascal(std::string_view text) {
    std::basic_string<unsigned char> bytes(1, static_cast<unsigned char>(text.size()));
    bytes.append(text.begin(), text.end());
    return bytes;
}

inline std::string utf8(CFStringRef text) { return qvplat::String::toUTF8(text); }

// The item's text in UTF-8, or "<missing>" when it cannot be copied.
inline std::string itemText(MenuRef menu, MenuItemIndex item) {
    CFStringRef text = nullptr;
    if (CopyMenuItemTextAsCFString(menu, item, &text) != noErr) return "<missing>";
    std::string result = utf8(text);
    CFRelease(text);
    return result;
}

inline MenuItemIndex appendItem(MenuRef menu, const char* utf8Text, MenuCommand command = 0,
                                MenuItemAttributes attributes = 0) {
    CFStringRef text = qvplat::String::fromUTF8(utf8Text);
    MenuItemIndex index = 0;
    EXPECT_EQ(AppendMenuItemTextWithCFString(menu, text, attributes, command, &index), noErr);
    CFRelease(text);
    return index;
}

}  // namespace menutest
