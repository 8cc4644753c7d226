// The pop-up button under a person's hands: a press pops its menu up with the chosen item over
// the button, checked there, and an item chosen by click, drag or keys becomes its value and
// sends its command; its menu is held as the data tags say. PopUpMenuSelect tracks a menu the
// same way at a place of the caller's.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using inputtest::point;
using windowtest::rect;

class PopupButtonInputTest : public menutest::MenusTest {
protected:
    void SetUp() override {
        for (const char* text : {"One", "Two", "Three", "Four"}) menutest::appendItem(*menu, text);
        InsertMenu(*menu, kInsertHierarchicalMenu);
        Rect bounds = rect(20, 20, 40, 140);
        ASSERT_EQ(CreatePopupButtonControl(shown->get(), &bounds, CFSTR("Count:"), 300, false, 0, 0,
                                           0, &button),
                  noErr);
        SetControlCommandID(button, 'pick');
        recorder.install(GetWindowEventTarget(shown->get()), "command", eventtest::CallNext::No,
                         noErr, {eventtest::kProcessCommand},
                         [this](EventHandlerCallRef, EventRef e) {
                             commands.push_back(eventtest::commandOf(e));
                         });
        top = screenCenterOf(button);
        top.v = static_cast<short>(top.v - 10);
    }
    void TearDown() override {
        shown.reset();
        ClearMenuBar();
        menu.reset();
        menutest::MenusTest::TearDown();
    }

    // The item's centre while the menu is open with the chosen item over the button.
    Point item(int index) const {
        const int chosen = GetControl32BitValue(button);
        return point(top.h, top.v + 19 * (index - chosen) + 9);
    }

    RunningApplication application_;
    std::unique_ptr<menutest::ScopedMenu> menu = std::make_unique<menutest::ScopedMenu>(300);
    std::unique_ptr<inputtest::ShownWindow> shown = std::make_unique<inputtest::ShownWindow>();
    ControlRef button = nullptr;
    Point top{};
    eventtest::EventRecorder recorder;
    std::vector<UInt32> commands;
};

TEST_F(PopupButtonInputTest, MadeWithAnInstalledMenuItStartsAtItsFirstItem) {
    EXPECT_EQ(GetControl32BitValue(button), 1);
    EXPECT_EQ(GetControl32BitMinimum(button), 1);
    EXPECT_EQ(GetControl32BitMaximum(button), 4);
    MenuRef held = nullptr;
    ASSERT_EQ(GetControlData(button, kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof held,
                             &held, nullptr),
              noErr);
    EXPECT_EQ(held, menu->get());
    SInt16 id = 0;
    GetControlData(button, kControlMenuPart, kControlPopupButtonMenuIDTag, sizeof id, &id, nullptr);
    EXPECT_EQ(id, 300);
}

TEST_F(PopupButtonInputTest, AClickPopsTheMenuUpAndAClickOnAnItemChoosesIt) {
    qvplat::ScriptedInput::the().click(item(1));
    qvplat::ScriptedInput::the().click(item(3));
    playScript();
    EXPECT_EQ(GetControl32BitValue(button), 3);
    EXPECT_EQ(commands, std::vector<UInt32>{'pick'});
    dragMouse(item(3), item(2));
    EXPECT_EQ(GetControl32BitValue(button), 2) << "the menu opened with Three over the button";
}

TEST_F(PopupButtonInputTest, TheKeysChooseFromTheOpenMenuEscapeAndReleasesAwayChooseNothing) {
    DisableMenuItem(*menu, 2);
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.click(item(1));
    input.keyDown(qvplat::kDownArrowKey);  // past the disabled Two
    input.keyDown(qvplat::kReturnKey);
    playScript();
    EXPECT_EQ(GetControl32BitValue(button), 3);
    input.click(item(3));
    input.keyDown(qvplat::kUpArrowKey);
    input.keyDown(qvplat::kEscapeKey);
    playScript();
    dragMouse(item(3), point(top.h + 400, top.v));
    dragMouse(item(3), item(2));  // disabled
    EXPECT_EQ(GetControl32BitValue(button), 3);
    EXPECT_EQ(commands, std::vector<UInt32>{'pick'});
}

TEST_F(PopupButtonInputTest, TheButtonHoldsItsMenuByAReferenceOfItsOwn) {
    EXPECT_EQ(GetMenuRetainCount(*menu), 3u) << "the creator's, the list's and the button's";
    MenuRef other = nullptr;
    CreateNewMenu(301, 0, &other);
    SetControlData(button, kControlMenuPart, kControlPopupButtonOwnedMenuRefTag, sizeof other,
                   &other);
    EXPECT_EQ(GetMenuRetainCount(*menu), 2u) << "the menu before was released";
    EXPECT_EQ(GetMenuRetainCount(other), 1u) << "the caller's reference was handed over";
    MenuRef gone = reinterpret_cast<MenuRef>(&other);
    EXPECT_EQ(
        SetControlData(button, kControlMenuPart, kControlPopupButtonMenuRefTag, sizeof gone, &gone),
        paramErr);
}

// The marks of the menu's items, read a moment after the script starts, while the menu is open.
std::vector<CharParameter> marksWhileOpen(MenuRef menu) {
    struct Reading {
        MenuRef menu;
        std::vector<CharParameter> marks;
    } reading{menu, {}};
    auto read = [](EventLoopTimerRef, void* userData) {
        auto* into = static_cast<Reading*>(userData);
        for (MenuItemIndex item = 1; item <= CountMenuItems(into->menu); ++item) {
            CharParameter mark = 0;
            GetItemMark(into->menu, item, &mark);
            into->marks.push_back(mark);
        }
    };
    EventLoopTimerRef timer = nullptr;
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0.2, 0, read, &reading, &timer), noErr);
    playScript();
    RemoveEventLoopTimer(timer);
    return reading.marks;
}

TEST_F(PopupButtonInputTest, TheChosenItemIsCheckedWhileTheMenuIsOpenUnlessTheButtonSaysNot) {
    SetItemMark(*menu, 4, '*');
    SetControl32BitValue(button, 2);
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    auto openAndDismiss = [&] {
        input.click(item(2));
        input.pause(400'000'000);
        input.keyDown(qvplat::kEscapeKey);
        return marksWhileOpen(*menu);
    };
    const CharParameter check = kCheckCharCode;
    EXPECT_EQ(openAndDismiss(), (std::vector<CharParameter>{0, check, 0, '*'}));
    CharParameter mark = -1;
    GetItemMark(*menu, 2, &mark);
    EXPECT_EQ(mark, 0) << "the mark it had came back";

    Boolean checks = false;
    SetControlData(button, kControlMenuPart, kControlPopupButtonCheckCurrentTag, sizeof checks,
                   &checks);
    GetControlData(button, kControlMenuPart, kControlPopupButtonCheckCurrentTag, sizeof checks,
                   &checks, nullptr);
    EXPECT_FALSE(checks);
    EXPECT_EQ(openAndDismiss(), (std::vector<CharParameter>{0, 0, 0, '*'}));
    EXPECT_EQ(GetControl32BitValue(button), 2);
}

TEST_F(PopupButtonInputTest, PopUpMenuSelectAnswersTheMenuAndTheItemChosen) {
    const short menuTop = 200, menuLeft = 300;
    // Item 2 at the place asked for, so item k is 19 points further down per item.
    auto at = [&](int index) { return point(menuLeft + 20, menuTop + 19 * (index - 2) + 9); };
    qvplat::ScriptedInput::the().click(at(3));
    EXPECT_EQ(PopUpMenuSelect(*menu, menuTop, menuLeft, 2), (300L << 16) | 3);
    qvplat::ScriptedInput::the().keyDown(qvplat::kEscapeKey);
    EXPECT_EQ(PopUpMenuSelect(*menu, menuTop, menuLeft, 2), 0L) << "dismissed";
    playScript();
    EXPECT_TRUE(commands.empty()) << "no button was hit";
}

}  // namespace
