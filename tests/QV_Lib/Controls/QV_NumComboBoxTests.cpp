// QV_NumComboBox: digits alone typed, the list filled and read by index, and the text kept as a
// number when it is chosen from the list, pasted or confirmed from the input method, and any
// other text replaced by "1" with a beep.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Media/RecordingSoundOutput.h"
#include "QV_Lib/Controls/QV_NumComboBox.h"
#include "Support/QV_Lib/Controls/ControlTestSupport.h"

namespace {

using edittexttest::textOf;
using inputtest::point;

class QV_NumComboBoxTest : public controltest::ControlInputTest {
protected:
    void SetUp() override {
        const HIRect bounds{{20, 20}, {120, 22}};
        HIViewRef view = nullptr;
        ASSERT_EQ(HIComboBoxCreate(&bounds, nullptr, nullptr, nullptr, 0, &view), noErr);
        HIViewAddSubview(windowtest::contentViewOf(window), view);
        HIViewSetVisible(view, true);
        SetKeyboardFocus(window, view, kHIComboBoxEditTextPart);
        box = std::make_unique<QV_NumComboBox>(view);
        box->SetKeyFilter(0);
    }
    void TearDown() override {
        box.reset();
        controltest::ControlInputTest::TearDown();
    }

    // Whether a beep was heard since the last time it was asked.
    bool beeped() {
        clock().advance(0.3);
        const std::vector<std::int16_t>& recorded = output.recorded();
        const bool loud =
            std::any_of(recorded.begin() + static_cast<std::ptrdiff_t>(heard_), recorded.end(),
                        [](std::int16_t sample) { return std::abs(sample) > 1000; });
        heard_ = recorded.size();
        return loud;
    }

    std::unique_ptr<QV_NumComboBox> box;
    qvplat::RecordingSoundOutput output{22050};
    qvplat::ScopedSoundOutput installed{output};

private:
    std::size_t heard_ = 0;
};

TEST_F(QV_NumComboBoxTest, OnlyDigitsAndTheEditingKeysAreTyped) {
    typeKeys(u"1-2.3a");
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(textOf(box->GetControlRef()), "123");
    pressKey(qvplat::kBackspaceKey);
    pressKey(qvplat::kLeftArrowKey);
    typeKeys(u"0");
    EXPECT_EQ(box->GetNumber(), 102);
}

TEST_F(QV_NumComboBoxTest, TheListIsFilledReadAndClearedByIndex) {
    EXPECT_EQ(box->ClearItems(), noErr) << "an empty list";
    EXPECT_EQ(box->AppendItem("10"), 0);
    EXPECT_EQ(box->AppendItem("20"), 1);
    EXPECT_EQ(box->AppendItem(sjis("三十").c_str()), 2);
    EXPECT_EQ(box->InsertItem("5", 0), noErr);
    EXPECT_EQ(box->InsertItem("x", 9), paramErr);
    EXPECT_EQ(box->GetItemCount(), 4u);
    std::string text = "unchanged";
    EXPECT_EQ(box->CopyItemText(text, 4), paramErr);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(box->CopyItemText(text, 3), noErr);
    EXPECT_EQ(hex(text), hex(sjis("三十")));
    EXPECT_EQ(box->RemoveItem(0), noErr);
    EXPECT_EQ(box->CopyItemText(text, 0), noErr);
    EXPECT_EQ(text, "10");
    EXPECT_EQ(box->ClearItems(), noErr);
    EXPECT_EQ(box->GetItemCount(), 0u);
}

TEST_F(QV_NumComboBoxTest, ANumberChosenFromTheListStays) {
    box->AppendItem("10");
    box->AppendItem("20");
    Point center = screenCenterOf(box->GetControlRef());
    qvplat::ScriptedInput::the().click(point(center.h + 55, center.v));
    qvplat::ScriptedInput::the().click(point(center.h, center.v + 11 + 19 + 9));
    playScript();
    EXPECT_EQ(box->GetNumber(), 20);
}

TEST_F(QV_NumComboBoxTest, TextThatIsNoNumberBecomesOneWithABeep) {
    const struct {
        const char* label;
        const char* pasted;
        const char* kept;
        bool beeps;
    } cases[] = {{"a number", "12", "12", false},
                 {"letters", "abc", "1", true},
                 {"a sign", "-5", "1", true}};
    for (const auto& c : cases) {
        pressKey(controltest::kSelectAllKey, cmdKey);
        paste(c.pasted);
        EXPECT_EQ(textOf(box->GetControlRef()), c.kept) << c.label;
        EXPECT_EQ(beeped(), c.beeps) << c.label;
    }
    pressKey(controltest::kSelectAllKey, cmdKey);
    enterWithInputMethod(u"じゅう", u"十");
    EXPECT_EQ(textOf(box->GetControlRef()), "1") << "confirmed inline input";
    EXPECT_TRUE(beeped()) << "confirmed inline input";
    typeKeys(u"5");
    EXPECT_FALSE(beeped()) << "typed digits are never replaced";
}

TEST_F(QV_NumComboBoxTest, NumbersAreWrittenAndReadAsDecimalText) {
    EXPECT_EQ(box->GetNumber(), 0) << "an empty field";
    box->SetNumber(42);
    EXPECT_EQ(textOf(box->GetControlRef()), "42");
    EXPECT_EQ(box->GetNumber(), 42);
}

}  // namespace
