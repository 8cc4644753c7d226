// QV_Popup: a pop-up button's menu filled, emptied, enabled, checked and read, its maximum kept
// to the item count, a copy of a shared menu of its own, and the selection a person makes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"
#include "QV_Lib/Controls/QV_Popup.h"
#include "Support/ShiftJISText.h"

namespace {

using windowtest::rect;

class QV_PopupTest : public menutest::MenusTest {
protected:
    void SetUp() override {
        popup = std::make_unique<QV_Popup>(makeButton(rect(20, 20, 40, 160)));
        MenuRef menu = shared->get();
        SetControlData(popup->GetControlRef(), kControlMenuPart, kControlPopupButtonMenuRefTag,
                       sizeof menu, &menu);
    }
    void TearDown() override {
        popup.reset();
        shown.reset();
        shared.reset();
        menutest::MenusTest::TearDown();
    }

    ControlRef makeButton(Rect bounds) {
        ControlRef button = nullptr;
        EXPECT_EQ(CreatePopupButtonControl(shown->get(), &bounds, nullptr,
                                           kControlPopupButtonNoMenuID, false, 0, 0, 0, &button),
                  noErr);
        return button;
    }

    std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (int item = 1; item <= popup->CountItems(); ++item) {
            std::string text;
            EXPECT_TRUE(popup->GetPopupItem(item, text));
            all.push_back(text);
        }
        return all;
    }

    std::vector<bool> checks() {
        std::vector<bool> all;
        for (int item = 1; item <= popup->CountItems(); ++item) {
            CharParameter mark = 0;
            GetItemMark(popup->GetMenuHandle(), static_cast<MenuItemIndex>(item), &mark);
            all.push_back(mark != noMark);
        }
        return all;
    }

    RunningApplication application_;
    std::unique_ptr<menutest::ScopedMenu> shared = std::make_unique<menutest::ScopedMenu>(200);
    std::unique_ptr<inputtest::ShownWindow> shown = std::make_unique<inputtest::ShownWindow>();
    std::unique_ptr<QV_Popup> popup;
};

TEST_F(QV_PopupTest, ItemsAreAddedAsTheyAreWrittenAndTheMaximumFollowsThem) {
    const char* items[] = {"(none)", "a/b", "c;d"};
    EXPECT_EQ(popup->AddPopupItems(items, 3, true), noErr);
    EXPECT_EQ(popup->AddPopupItem(CFSTR("Mixed <B"), 0, 'mixd', true), noErr);
    EXPECT_EQ(texts(), (std::vector<std::string>{"(none)", "a/b", "c;d", "Mixed <B"}));
    EXPECT_EQ(GetControl32BitMaximum(popup->GetControlRef()), 4);
    EXPECT_TRUE(IsMenuItemEnabled(popup->GetMenuHandle(), 1)) << "no metacharacter was read";
    MenuCommand command = 0;
    GetMenuItemCommandID(popup->GetMenuHandle(), 4, &command);
    EXPECT_EQ(command, static_cast<MenuCommand>('mixd'));
    const std::string tooLong = std::string(254, 'a') + sjis("漢");
    popup->AddPopupItem(tooLong.c_str(), false);
    EXPECT_EQ(texts().back(), std::string(254, 'a')) << "cut before the kanji, not inside it";
    EXPECT_EQ(GetControl32BitMaximum(popup->GetControlRef()), 4) << "not fixed";
    EXPECT_EQ(popup->AddPopupItems(nullptr, 3, true), noErr);
}

TEST_F(QV_PopupTest, RemovingItemsFromOneToTheEndAndNothingForBadArguments) {
    const char* items[] = {"1", "2", "3", "4", "5"};
    popup->AddPopupItems(items, 5, true);
    popup->RemoveItems(0, 1);
    popup->RemoveItems(2, -1);
    EXPECT_EQ(popup->CountItems(), 5);
    popup->RemoveItems(3, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(GetControl32BitMaximum(popup->GetControlRef()), 2);
    popup->RemoveItems(1, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"2"}));
    popup->ClearPopup();
    EXPECT_EQ(popup->CountItems(), 0);
}

TEST_F(QV_PopupTest, CheckingExclusivelyLeavesOneItemCheckedUncheckingLeavesTheRest) {
    const char* items[] = {"1", "2", "3"};
    popup->AddPopupItems(items, 3, true);
    popup->CheckItem(1, true, false);
    popup->CheckItem(3, true, false);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true}));
    popup->CheckItem(2, true, true);
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    popup->CheckItem(1, true, false);
    popup->CheckItem(2, false, true);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
}

TEST_F(QV_PopupTest, EnablingBelowZeroStandsForEveryItem) {
    const char* items[] = {"1", "2", "3"};
    popup->AddPopupItems(items, 3, true);
    popup->EnableItem(-1, false);
    for (MenuItemIndex item = 1; item <= 3; ++item) {
        EXPECT_FALSE(IsMenuItemEnabled(popup->GetMenuHandle(), item)) << item;
    }
    popup->EnableItem(2, true);
    EXPECT_TRUE(IsMenuItemEnabled(popup->GetMenuHandle(), 2));
    EXPECT_FALSE(IsMenuItemEnabled(popup->GetMenuHandle(), 3));
}

TEST_F(QV_PopupTest, ItemsOutsideTheMenuReadAsNothing) {
    popup->AddPopupItem("1", true);
    std::string text = "unchanged";
    EXPECT_FALSE(popup->GetPopupItem(0, text));
    EXPECT_EQ(text, "");
    text = "unchanged";
    EXPECT_FALSE(popup->GetPopupItem(2, text));
    EXPECT_EQ(text, "");
}

TEST_F(QV_PopupTest, TheSelectionIsTheItemAPersonChose) {
    const std::string one = sjis("一"), two = sjis("二"), three = sjis("三");
    const char* texts[] = {one.c_str(), two.c_str(), three.c_str()};
    popup->AddPopupItems(texts, 3, true);
    SetControl32BitMinimum(popup->GetControlRef(), 1);
    Point button = screenCenterOf(popup->GetControlRef());
    dragMouse(button, inputtest::point(button.h, button.v + 19 * 2));
    std::string text;
    EXPECT_EQ(popup->GetPopupSelection(text), 3);
    EXPECT_EQ(hex(text), hex(three));
}

TEST_F(QV_PopupTest, AUniqueMenuIsTheButtonsOwnCopy) {
    popup->AddPopupItem("shared", true);
    QV_Popup other(makeButton(rect(60, 20, 80, 160)));
    MenuRef menu = shared->get();
    SetControlData(other.GetControlRef(), kControlMenuPart, kControlPopupButtonMenuRefTag,
                   sizeof menu, &menu);
    EXPECT_EQ(other.NewUniqMenu(), noErr);
    EXPECT_NE(other.GetMenuHandle(), menu);
    other.AddPopupItem("own", true);
    EXPECT_EQ(CountMenuItems(menu), 1) << "the shared menu is as it was";
    EXPECT_EQ(other.CountItems(), 2);
    EXPECT_EQ(GetMenuRetainCount(other.GetMenuHandle()), 1u) << "the button's reference alone";
}

}  // namespace
