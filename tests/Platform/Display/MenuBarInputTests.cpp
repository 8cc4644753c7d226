// A person choosing from the menu bar with the mouse: press a title, drag down to an item and
// release there. Titles stand from x = 10, each 18 points wider than its text as drawn (about
// 6 points a Latin letter); items are 19 points high from the bar's bottom edge at y = 22.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/MenuTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using inputtest::point;

// File spans x 10 to about 50 (New, Open), Edit from there to about 95 (Copy, Paste).
class MenuBarInputTest : public menutest::MenusTest {
protected:
    void SetUp() override {
        file = makeMenu(128, u"File", {{"New", kHICommandNew}, {"Open", kHICommandOpen}});
        edit = makeMenu(129, u"Edit", {{"Copy", kHICommandCopy}, {"Paste", kHICommandPaste}});
        recorder.install(GetApplicationEventTarget(), "command", CallNext::No, noErr,
                         {eventtest::kProcessCommand}, [this](EventHandlerCallRef, EventRef e) {
                             chosen.push_back(eventtest::commandOf(e));
                         });
    }
    void TearDown() override {
        ClearMenuBar();
        ReleaseMenu(file);
        ReleaseMenu(edit);
        menutest::MenusTest::TearDown();
    }

    RunningApplication application_;

    struct Item {
        const char* text;
        MenuCommand command;
    };
    static MenuRef makeMenu(MenuID id, const char16_t* title, const std::vector<Item>& items) {
        MenuRef menu = nullptr;
        CreateNewMenu(id, 0, &menu);
        SetMenuTitleWithCFString(menu, qvplat::String::constant(title));
        for (const Item& item : items) menutest::appendItem(menu, item.text, item.command);
        InsertMenu(menu, 0);
        return menu;
    }

    MenuRef file = nullptr;
    MenuRef edit = nullptr;
    EventRecorder recorder;
    std::vector<UInt32> chosen;
};

TEST_F(MenuBarInputTest, AReleaseOnAnItemChoosesIt) {
    dragMouse(point(70, 10), point(80, 22 + 19 + 5));
    EXPECT_EQ(chosen, std::vector<UInt32>{kHICommandPaste});
}

TEST_F(MenuBarInputTest, DraggingAlongTheBarOpensTheMenuUnderTheMouse) {
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.mouseDown(point(70, 10));
    input.mouseDrag(point(20, 10));
    input.mouseDrag(point(20, 30));
    input.mouseUp(point(20, 30));
    playScript();
    EXPECT_EQ(chosen, std::vector<UInt32>{kHICommandNew});
}

TEST_F(MenuBarInputTest, AReleaseOffTheMenuChoosesNothing) {
    dragMouse(point(20, 10), point(400, 300));
    dragMouse(point(20, 10), point(20, 22 + 2 * 19 + 1));
    clickAt(point(300, 10));
    EXPECT_EQ(chosen, std::vector<UInt32>{});
}

// The open menu waits for the next press inside the first click's tracking, so the clicks are
// scripted together.
void clickEach(std::initializer_list<Point> points) {
    for (Point each : points) qvplat::ScriptedInput::the().click(each);
    playScript();
}

TEST_F(MenuBarInputTest, AClickOnATitleLeavesTheMenuOpenForAClickOnAnItem) {
    clickEach({point(70, 10), point(70, 30)});
    EXPECT_EQ(chosen, std::vector<UInt32>{kHICommandCopy});
}

TEST_F(MenuBarInputTest, APressOutsideAnOpenMenuClosesItAndGoesNoFurther) {
    inputtest::ShownWindow window(windowtest::rect(300, 300, 500, 600));
    EventRecorder presses;
    presses.install(GetWindowEventTarget(window), "window", CallNext::Yes, eventNotHandledErr,
                    {{kEventClassMouse, kEventMouseDown}});
    clickEach({point(70, 10), point(400, 400), point(70, 30)});
    EXPECT_EQ(presses.sequence(), eventtest::Sequence{}) << "the press closed the menu";
    EXPECT_EQ(chosen, std::vector<UInt32>{}) << "the third click was on no open menu";
}

TEST_F(MenuBarInputTest, AClickOnTheTitleOfTheOpenMenuClosesIt) {
    clickEach({point(70, 10), point(70, 10), point(70, 30)});
    EXPECT_EQ(chosen, std::vector<UInt32>{});
}

TEST_F(MenuBarInputTest, AMenuLeftOpenClosesAfterAWhileWithoutAPress) {
    const EventTime start = now();
    clickAt(point(70, 10));
    EXPECT_GE(now() - start, 15.0);
    clickAt(point(70, 30));
    EXPECT_EQ(chosen, std::vector<UInt32>{});
}

TEST_F(MenuBarInputTest, TheArrowsAndReturnChooseFromAnOpenMenuEscapeClosesIt) {
    DisableMenuCommand(file, kHICommandNew);
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.click(point(20, 10));
    input.keyDown(qvplat::kDownArrowKey);  // past the disabled New to Open
    input.keyDown(qvplat::kDownArrowKey);  // nothing below Open
    input.keyDown(qvplat::kReturnKey);
    input.click(point(70, 10));
    input.keyDown(qvplat::kDownArrowKey);
    input.keyDown(qvplat::kEscapeKey);
    input.keyDown(qvplat::kReturnKey);  // the menu is closed: no choice
    playScript();
    EXPECT_EQ(chosen, std::vector<UInt32>{kHICommandOpen});
}

TEST_F(MenuBarInputTest, OpeningAMenuAsksForItsStatusFirst) {
    EventRecorder status;
    status.install(GetApplicationEventTarget(), "status", CallNext::No, noErr,
                   {{kEventClassCommand, kEventCommandUpdateStatus}},
                   [this](EventHandlerCallRef, EventRef e) {
                       if (eventtest::commandOf(e) == kHICommandOpen) {
                           DisableMenuCommand(file, kHICommandOpen);
                       }
                   });
    dragMouse(point(20, 10), point(20, 22 + 19 + 5));
    EXPECT_EQ(status.sequence(), (eventtest::Sequence{"status", "status"}));
    EXPECT_EQ(chosen, std::vector<UInt32>{}) << "the handler disabled Open as the menu opened";
}

TEST_F(MenuBarInputTest, WhileAWindowIsModalTheMenuBarTakesNoClicks) {
    inputtest::ShownWindow dialog(windowtest::rect(300, 300, 500, 600), kMovableModalWindowClass,
                                  kWindowNoAttributes);
    EventRecorder status;
    status.install(GetApplicationEventTarget(), "status", CallNext::No, noErr,
                   {{kEventClassCommand, kEventCommandUpdateStatus}});
    ASSERT_EQ(BeginAppModalStateForWindow(dialog), noErr);
    dragMouse(point(70, 10), point(80, 22 + 19 + 5));
    clickEach({point(70, 10), point(70, 30)});
    EXPECT_EQ(chosen, std::vector<UInt32>{});
    EXPECT_EQ(status.sequence(), eventtest::Sequence{}) << "no menu opened";
    ASSERT_EQ(EndAppModalStateForWindow(dialog), noErr);
    dragMouse(point(70, 10), point(80, 22 + 19 + 5));
    EXPECT_EQ(chosen, std::vector<UInt32>{kHICommandPaste});
}

}  // namespace
