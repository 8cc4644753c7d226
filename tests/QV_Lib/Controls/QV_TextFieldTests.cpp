// QV_TextField under a person's hands: keys refused as they are typed, and the whole text
// cleaned after a paste or confirmed inline input: full-width text made half-width, bytes of
// classes the field does not take dropped, the text cut to its byte limit between characters.

#include <gtest/gtest.h>

#include <string>

#include "Support/QV_Lib/Controls/ControlTestSupport.h"
#include "QV_Lib/Controls/QV_TextField.h"

namespace {

using edittexttest::textOf;

class QV_TextFieldTest : public controltest::ControlInputTest {
protected:
    // A focused field with the rules; a maximum of 0 is no limit.
    QV_TextField& field(int mask, int maximum = 0, Boolean password = false) {
        field_ = std::make_unique<QV_TextField>(focusedField(password));
        field_->SetMaxLength(maximum);
        field_->SetKeyFilter(mask);
        return *field_;
    }

    std::string text() {
        std::string bytes;
        field_->GetItemText(bytes);
        return bytes;
    }

    void TearDown() override {
        field_.reset();
        controltest::ControlInputTest::TearDown();
    }

private:
    std::unique_ptr<QV_TextField> field_;
};

TEST_F(QV_TextFieldTest, SettingsLiveOnTheControlWithTheirDefaults) {
    QV_TextField fresh(focusedField());
    EXPECT_FALSE(fresh.IsPassword());
    EXPECT_EQ(fresh.GetMaxLength(), 0);
    EXPECT_EQ(fresh.GetKeyFilter(), 31);
    EXPECT_FALSE(fresh.IsSingleLine());
    fresh.SetPassword(true);
    fresh.SetMaxLength(11);
    fresh.SetKeyFilter(kQVKeyTelephone);
    fresh.SetSingleLine(true);
    QV_TextField other(fresh.GetControlRef());
    EXPECT_TRUE(other.IsPassword());
    EXPECT_EQ(other.GetMaxLength(), 11);
    EXPECT_EQ(other.GetKeyFilter(), kQVKeyTelephone);
    EXPECT_TRUE(other.IsSingleLine());
    other.SetItemText(nullptr);
}

TEST_F(QV_TextFieldTest, TelephoneKeysPassAsTheyAreTypedOthersAreRefused) {
    field(kQVKeyTelephone);
    typeKeys(u"0aP+#(");
    EXPECT_EQ(text(), "0P#(");
}

TEST_F(QV_TextFieldTest, TheLengthLimitRefusesAKeyOnlyWhenItCouldNotFit) {
    const struct {
        const char* label;
        int maximum;
        const char* before;
        SInt16 selStart, selEnd;
        char16_t key;
        const char* after;
    } cases[] = {
        {"four bytes of five", 5, "abcd", 4, 4, u'e', "abcde"},
        {"five bytes of five", 5, "abcde", 5, 5, u'f', "abcde"},
        {"two characters selected", 5, "abcde", 0, 2, u'x', "xcde"},
        {"a two-byte character needs two bytes", 3, "ab", 2, 2, u'ア', "ab"},
        {"a one-byte one needs one", 3, "ab", 2, 2, u'ｱ', "abｱ"},
    };
    for (const auto& c : cases) {
        QV_TextField& f = field(kQVKeyASCII | kQVKeyHalfKana | kQVKeyDoubleByte, c.maximum);
        f.SetItemText(c.before);
        f.SetSelection(c.selStart, c.selEnd);
        typeKeys(std::u16string(1, c.key));
        EXPECT_EQ(hex(text()), hex(sjis(c.after))) << c.label;
    }
}

TEST_F(QV_TextFieldTest, ASingleLineFieldRefusesReturnAMultiLineOneTakesIt) {
    QV_TextField& f = field(0);
    f.SetSingleLine(true);
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(text(), "");
    f.SetSingleLine(false);
    pressKey(qvplat::kReturnKey);
    EXPECT_EQ(text(), "\r");
}

TEST_F(QV_TextFieldTest, PastedTextIsFilteredMadeHalfWidthAndCutBetweenCharacters) {
    const struct {
        const char* label;
        int mask;
        int maximum;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"telephone characters", kQVKeyTelephone, 0, "03-1234-5678 ext",
         "03-1234-5678t"},  // t is one
        {"full-width digits", kQVKeyDigits, 0, "１２３", "123"},
        {"a full-width number cut to its limit", kQVKeyTelephone, 10, "０３－１２３４－５６７８",
         "03-1234-56"},
        {"a double-byte character in an ASCII field", kQVKeyASCII, 0, "ab電c", "abc"},
        {"a kanji across the limit", kQVKeyASCII | kQVKeyDoubleByte, 3, "ab電", "ab"},
        {"half-width katakana", kQVKeyHalfKana, 0, "カナ12", "ｶﾅ"},
        {"no class limited", 0, 0, "電話０３", "電話０３"},
    };
    for (const auto& c : cases) {
        field(c.mask, c.maximum);
        paste(c.pasted);
        EXPECT_EQ(hex(text()), hex(sjis(c.kept))) << c.label;
    }
}

TEST_F(QV_TextFieldTest, ConfirmedInlineInputIsCleanedWhileComposingTextIsLeftAlone) {
    field(kQVKeyTelephone, 8);
    qvplat::ScriptedInput::the().compose(u"０３－１");
    playScript();
    EXPECT_EQ(hex(text()), hex(sjis("０３－１"))) << "nothing is cleaned while composing";
    enterWithInputMethod(u"０３－１２３４５６");
    EXPECT_EQ(text(), "03-12345");

    field(kQVKeyDigits);
    enterWithInputMethod(u"でんわ", u"電話");
    EXPECT_EQ(text(), "") << "a digits field keeps no kanji";
}

TEST_F(QV_TextFieldTest, APasswordFieldStaysOneWhenItsTextIsCleaned) {
    QV_TextField& f = field(kQVKeyDigits, 4, true);
    f.SetPassword(true);
    paste("１２３４５");
    EXPECT_EQ(text(), "1234");
    Size size = 0;
    EXPECT_EQ(GetControlDataSize(f.GetControlRef(), kControlEditTextPart,
                                 kControlEditTextPasswordTag, &size),
              noErr);
    EXPECT_EQ(size, 4);
}

TEST_F(QV_TextFieldTest, NumbersAreWrittenAndReadAsDecimalText) {
    QV_TextField& f = field(kQVKeyASCII);
    f.SetNumber(-7);
    EXPECT_EQ(text(), "-7");
    const struct {
        const char* text;
        int number;
    } cases[] = {{"42abc", 42}, {"", 0}, {"abc", 0}, {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        f.SetItemText(c.text);
        EXPECT_EQ(f.GetNumber(), c.number) << '"' << c.text << '"';
    }
}

}  // namespace
