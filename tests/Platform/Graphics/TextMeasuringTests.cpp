#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/TextDrawing.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

short widthOf(const std::string& bytes) {
    return TextWidth(bytes.data(), 0, static_cast<short>(bytes.size()));
}

TEST(TextMeasuring, WidthsOfPiecesAddUpToTheWhole) {
    TextTestPort port;
    for (short size : {9, 12, 17}) {
        TextSize(size);
        std::string text = sjis("Memo: 日本語のテキスト、ｶﾀｶﾅ and Latin.");
        int sum = 0;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = shiftjis::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
            sum += TextWidth(text.data(), static_cast<short>(i), static_cast<short>(length));
            i += length;
        }
        EXPECT_EQ(widthOf(text), sum) << "size " << size;
    }
}

TEST(TextMeasuring, FullWidthCharactersAreAsWideAsTheSize) {
    TextTestPort port;
    for (short size : {10, 12, 24}) {
        TextSize(size);
        EXPECT_EQ(widthOf(sjis("漢")), size) << "size " << size;
        EXPECT_EQ(widthOf(sjis("ｶ")), size / 2) << "half-width katakana, size " << size;
    }
}

TEST(TextMeasuring, ControlCharactersTakeNoWidth) {
    TextTestPort port;
    EXPECT_EQ(widthOf("A\nB\r"), widthOf("AB"));
    EXPECT_EQ(widthOf("\t"), 0);
}

TEST(TextMeasuring, FacesChangeTheWidthAsTheyShould) {
    TextTestPort port;
    TextFont(kFontIDGeneva);
    short plain = widthOf("Memo");
    TextFace(extend);
    EXPECT_EQ(widthOf("Memo"), plain + 4) << "extend adds a pixel to each character";
    TextFace(condense);
    EXPECT_EQ(widthOf("Memo"), plain - 4) << "condense takes one away";
    TextFace(bold);
    EXPECT_GT(widthOf("Memo"), plain) << "bold Latin letters are wider";
}

TEST(TextMeasuring, StdTxMeasFillsTheFontInfoAndLeavesTheScaling) {
    TextTestPort port;
    FontInfo expected{};
    GetFontInfo(&expected);
    Point numer{.v = 2, .h = 3};
    Point denom{.v = 1, .h = 1};
    FontInfo info{-1, -1, -1, -1};
    std::string text = sjis("メモ");
    short width = StdTxMeas(4, text.data(), &numer, &denom, &info);
    EXPECT_EQ(width, widthOf(text)) << "measured unscaled";
    EXPECT_EQ(numer.h, 3) << "the scaling is left for the caller";
    EXPECT_EQ(info.ascent, expected.ascent);
    EXPECT_EQ(info.descent, expected.descent);
}

TEST(TextMeasuring, UnderlineDrawsBelowTheBaseline) {
    TextTestPort port;
    FontInfo info{};
    GetFontInfo(&info);
    MoveTo(10, 30);
    TextFace(underline);
    DrawText("    ", 0, 4);
    bool below = false;
    for (int v = 30; v <= 30 + info.descent; ++v) below = below || port.inked(14, v);
    EXPECT_TRUE(below) << "spaces show only their underline";
}

}  // namespace
