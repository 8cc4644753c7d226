// A combo box under a person's hands: its arrow opens the list below the field, and a text
// chosen there by click, drag or keys becomes the field's, selected and validated; a press on
// the field itself edits as any edit text does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFArray.h"
#include "Platform/Display/MenuTracking.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"

namespace {

using edittexttest::selectionOf;
using edittexttest::textOf;
using inputtest::point;

std::vector<std::string> validated;
void recordValidation(ControlRef box) { validated.push_back(textOf(box)); }

class ComboBoxInputTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        validated.clear();
        const void* items[] = {CFSTR("10"), CFSTR("20"), CFSTR("30")};
        CFArrayRef list = CFArrayCreate(nullptr, items, 3, &kCFTypeArrayCallBacks);
        const HIRect bounds{{20, 20}, {120, 22}};
        ASSERT_EQ(HIComboBoxCreate(&bounds, CFSTR("5"), nullptr, list, 0, &box), noErr);
        CFRelease(list);
        HIViewAddSubview(window->content(), box);
        HIViewSetVisible(box, true);
        edittexttest::setProcedure(box, kControlEditTextValidationProcTag,
                                   NewControlEditTextValidationUPP(&recordValidation));
        Point center = screenCenterOf(box);
        arrow = point(center.h + 55, center.v);
        firstItem = point(center.h, center.v + 11 + 9);  // the list opens below the field
    }
    void TearDown() override {
        window.reset();
        inputtest::InputTest::TearDown();
    }

    Point item(int index) const { return point(firstItem.h, firstItem.v + 19 * (index - 1)); }

    std::unique_ptr<inputtest::ShownWindow> window = std::make_unique<inputtest::ShownWindow>();
    HIViewRef box = nullptr;
    Point arrow{};
    Point firstItem{};
};

TEST_F(ComboBoxInputTest, AClickOnTheArrowOpensTheListAndAClickOnATextChoosesIt) {
    qvplat::ScriptedInput::the().click(arrow);
    qvplat::ScriptedInput::the().click(item(2));
    playScript();
    EXPECT_EQ(textOf(box), "20");
    EXPECT_EQ(selectionOf(box).selStart, 0);
    EXPECT_EQ(selectionOf(box).selEnd, 2) << "the chosen text is selected";
    EXPECT_EQ(validated, std::vector<std::string>{"20"});
    ControlRef focus = nullptr;
    GetKeyboardFocus(*window, &focus);
    EXPECT_EQ(focus, box);
}

TEST_F(ComboBoxInputTest, DraggingFromTheArrowToATextChoosesItAndTheKeysToo) {
    dragMouse(arrow, item(3));
    EXPECT_EQ(textOf(box), "30");
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.click(arrow);
    input.keyDown(qvplat::kDownArrowKey);
    input.keyDown(qvplat::kReturnKey);
    playScript();
    EXPECT_EQ(textOf(box), "10");
    EXPECT_EQ(qvplat::MenuTracking::current(), nullptr) << "the list closed";
}

TEST_F(ComboBoxInputTest, AReleaseAwayFromTheListOrEscapeChangesNothing) {
    dragMouse(arrow, point(arrow.h + 200, arrow.v));
    qvplat::ScriptedInput::the().click(arrow);
    qvplat::ScriptedInput::the().keyDown(qvplat::kEscapeKey);
    playScript();
    EXPECT_EQ(textOf(box), "5");
    EXPECT_EQ(validated, std::vector<std::string>{});
}

TEST_F(ComboBoxInputTest, SetListVisibleOpensTheListAsTheArrowDoes) {
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    input.keyDown(qvplat::kDownArrowKey);
    input.keyDown(qvplat::kDownArrowKey);
    input.keyDown(qvplat::kReturnKey);
    EXPECT_EQ(HIComboBoxSetListVisible(box, true), noErr);
    playScript();
    EXPECT_EQ(textOf(box), "20");
    EXPECT_EQ(validated, std::vector<std::string>{"20"});
    EXPECT_FALSE(HIComboBoxIsListVisible(box));
    EXPECT_EQ(HIComboBoxSetListVisible(box, false), noErr) << "closed already";
    EXPECT_EQ(HIComboBoxSetListVisible(window->content(), true), paramErr);
}

TEST_F(ComboBoxInputTest, APressOnTheFieldEditsItsText) {
    clickView(box);
    typeKeys(u"0");
    EXPECT_EQ(textOf(box), "50");
    EXPECT_FALSE(HIComboBoxIsListVisible(box));
}

}  // namespace
