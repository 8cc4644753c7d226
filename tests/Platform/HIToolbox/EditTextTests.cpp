// The edit text controls' data: the text as Mac Japanese bytes and as a string, the selection
// in bytes, whole characters wherever the text is cut, password fields and their tags.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/HIToolbox/EditText.h"
#include "Support/Platform/HIToolbox/EditTextTestSupport.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"
#include "Support/Platform/HIToolbox/WindowTestSupport.h"

namespace {

using edittexttest::makeField;
using edittexttest::selectionOf;
using edittexttest::setText;
using edittexttest::textOf;
using windowtest::OwnedWindow;
using windowtest::rect;

class EditTextTest : public viewtest::ViewsTest {
protected:
    void TearDown() override {
        window_.reset();
        viewtest::ViewsTest::TearDown();
    }

    std::unique_ptr<OwnedWindow> window_ = std::make_unique<OwnedWindow>();
    WindowRef window = window_->get();
    ControlRef field = makeField(window, rect(10, 10, 32, 210));
};

TEST_F(EditTextTest, TextIsReadAndWrittenAsMacJapaneseBytesOrAsAString) {
    setText(field, sjis("電話03"));
    EXPECT_EQ(hex(textOf(field)), hex(sjis("電話03")));
    CFStringRef text = nullptr;
    ASSERT_EQ(GetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr),
              noErr);
    EXPECT_EQ(qvplat::String::toUTF8(text), "電話03");
    CFRelease(text);

    CFStringRef replacement = CFSTR("ｶﾅ");
    ASSERT_EQ(SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag,
                             sizeof replacement, &replacement),
              noErr);
    EXPECT_EQ(hex(textOf(field)), hex(sjis("ｶﾅ")));
    EXPECT_EQ(selectionOf(field).selStart, 2) << "the caret goes after the new text";
    EXPECT_EQ(selectionOf(field).selEnd, 2);
}

TEST_F(EditTextTest, ABufferSmallerThanTheTextGetsTheWholeCharactersThatFit) {
    setText(field, sjis("ab漢字"));
    char buffer[5] = {'-', '-', '-', '-', '-'};
    Size actual = 0;
    ASSERT_EQ(
        GetControlData(field, kControlEditTextPart, kControlEditTextTextTag, 5, buffer, &actual),
        noErr);
    EXPECT_EQ(actual, 6) << "the size answered is the whole text's";
    EXPECT_EQ(hex(std::string(buffer, 5)), hex(sjis("ab漢") + "-"))
        << "the second kanji does not fit whole and is left out";
}

TEST_F(EditTextTest, SelectionOffsetsCountBytesAndNeverFallInsideACharacter) {
    setText(field, sjis("aア漢b"));  // bytes: a | ア ア | 漢 漢 | b
    const struct {
        const char* label;
        SInt16 start, end;
        SInt16 readStart, readEnd;
    } cases[] = {
        {"character starts", 1, 3, 1, 3},
        {"inside a character moves to its start", 2, 4, 1, 3},
        {"ends put in order", 5, 1, 1, 5},
        {"a negative offset is the end", 3, -1, 3, 6},
        {"past the end is the end", 0, 200, 0, 6},
    };
    for (const auto& c : cases) {
        edittexttest::select(field, c.start, c.end);
        ControlEditTextSelectionRec read = selectionOf(field);
        EXPECT_EQ(read.selStart, c.readStart) << c.label;
        EXPECT_EQ(read.selEnd, c.readEnd) << c.label;
    }
}

TEST_F(EditTextTest, TheTextIsKeptToItsMaximumInWholeCharacters) {
    std::string text(kControlEditTextMaxBytes - 1, 'a');
    setText(field, text + sjis("漢"));
    EXPECT_EQ(textOf(field), text) << "a two-byte character that does not fit is left out whole";
    setText(field, std::string(kControlEditTextMaxBytes + 10, 'b'));
    EXPECT_EQ(textOf(field).size(), static_cast<std::size_t>(kControlEditTextMaxBytes));
}

TEST_F(EditTextTest, OnlyPasswordFieldsHavePasswordTextWhichIsTheirText) {
    ControlRef password =
        makeField(window, rect(40, 10, 62, 210), "", kControlKindEditUnicodeText, true);
    const std::string secret = sjis("秘密1");
    ASSERT_EQ(SetControlData(password, kControlEditTextPart, kControlEditTextPasswordTag,
                             static_cast<Size>(secret.size()), secret.data()),
              noErr);
    EXPECT_EQ(hex(textOf(password)), hex(secret));
    EXPECT_EQ(qvplat::EditText::of(password)->shownText(), u"•••") << "shown masked";
    Size size = 0;
    EXPECT_EQ(GetControlDataSize(password, 0, kControlEditTextPasswordCFStringTag, &size), noErr);
    EXPECT_EQ(GetControlDataSize(field, 0, kControlEditTextPasswordTag, &size),
              errDataNotSupported);
    EXPECT_EQ(SetControlData(field, 0, kControlEditTextPasswordTag, 1, "x"), errDataNotSupported);
}

TEST_F(EditTextTest, CreationTakesItsTextAndStyleAndRefusesWhatIsNoString) {
    ControlRef made = nullptr;
    Rect bounds = rect(0, 0, 20, 100);
    ControlFontStyleRec style{};
    style.flags = kControlUseFontMask;
    style.font = kControlFontSmallSystemFont;
    ASSERT_EQ(CreateEditUnicodeTextControl(nullptr, &bounds, CFSTR("名前"), false, &style, &made),
              noErr);
    EXPECT_EQ(hex(textOf(made)), hex(sjis("名前")));
    EXPECT_EQ(qvplat::EditText::of(made)->font(), kThemeSmallSystemFont);
    ControlKind kind{};
    GetControlKind(made, &kind);
    EXPECT_EQ(kind.kind, kControlKindEditUnicodeText);
    DisposeControl(made);

    CFArrayRef notText = CFArrayCreate(nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(CreateEditUnicodeTextControl(nullptr, &bounds, reinterpret_cast<CFStringRef>(notText),
                                           false, nullptr, &made),
              paramErr);
    CFRelease(notText);
}

}  // namespace
