#include <gtest/gtest.h>

#include <string>

#include "Platform/Graphics/Fonts.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

using qvtest::PrintTo;

short familyNumber(const std::string& name) {
    short id = -999;
    std::string p = pascal(name);
    GetFNum(asPascal(p), &id);
    return id;
}

std::string familyName(short id) {
    Str255 name;
    name[0] = 99;
    GetFontName(id, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

struct NameCase {
    const char* label;
    std::string name;
    short expected;
};

class GetFNumNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(GetFNumNames, GiveTheFamilysNumber) {
    EXPECT_EQ(familyNumber(GetParam().name), GetParam().expected) << "for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Fonts, GetFNumNames,
                         ::testing::Values(NameCase{"Osaka", "Osaka", kFontIDOsaka},
                                           NameCase{"Osaka in another case", "OSAKA", kFontIDOsaka},
                                           NameCase{"Geneva", "Geneva", kFontIDGeneva},
                                           NameCase{"Monaco", "Monaco", kFontIDMonaco},
                                           NameCase{"unknown name", "No Such Family", 0},
                                           NameCase{"empty name", "", 0}));

TEST(Fonts, InstalledFamilyIsFoundByEachOfItsNames) {
    short byLatinName = familyNumber("IPAGothic");
    EXPECT_GE(byLatinName, 1024);
    EXPECT_LT(byLatinName, kFontIDOsaka);
    EXPECT_EQ(familyNumber(sjis("IPAゴシック")), byLatinName)
        << "the Japanese name, in Mac Japanese, names the same family";
    EXPECT_EQ(familyName(byLatinName), "IPAGothic");
}

TEST(Fonts, GetFontNameOfTheSystemAndApplicationFontsIsOsaka) {
    EXPECT_EQ(familyName(systemFont), "Osaka");
    EXPECT_EQ(familyName(applFont), "Osaka");
    EXPECT_EQ(familyName(kFontIDOsaka), "Osaka");
}

TEST(Fonts, NumberWithoutFamilyHasEmptyNameAndNameWithoutFamilyIsInvalid) {
    EXPECT_EQ(familyName(999), "");
    std::string unknown = pascal("No Such Family");
    EXPECT_EQ(FMGetFontFamilyFromName(asPascal(unknown)), kInvalidFontFamily);
    std::string osaka = pascal("Osaka");
    EXPECT_EQ(FMGetFontFamilyFromName(asPascal(osaka)), kFontIDOsaka);
}

TEST(Fonts, OsakaMetricsAreTheRealFontsAtEachSize) {
    TextTestPort port;
    short previousHeight = 0;
    for (short size : {9, 12, 18, 24}) {
        TextSize(size);
        FontInfo info{-1, -1, -1, -1};
        GetFontInfo(&info);
        int height = info.ascent + info.descent;
        EXPECT_GT(info.ascent, 0) << "size " << size;
        EXPECT_GT(info.descent, 0) << "size " << size;
        EXPECT_GE(info.leading, 0) << "size " << size;
        EXPECT_GE(height, size) << "a line of size " << size << " takes at least its size";
        EXPECT_LE(height, size * 3 / 2 + 1) << "size " << size;
        EXPECT_GT(height, previousHeight) << "larger sizes take taller lines";
        std::string wide = sjis("漢");
        EXPECT_EQ(info.widMax, TextWidth(wide.data(), 0, 2))
            << "no character of Osaka's text is wider than a full-width one, size " << size;
        previousHeight = static_cast<short>(height);
    }
}

TEST(Fonts, SizeZeroIsTheDefaultSize) {
    TextTestPort port;
    FontInfo twelve{};
    GetFontInfo(&twelve);
    TextSize(0);
    FontInfo defaulted{};
    GetFontInfo(&defaulted);
    EXPECT_EQ(defaulted.ascent, twelve.ascent);
    EXPECT_EQ(defaulted.descent, twelve.descent);
}

TEST(Fonts, GetFontInfoWithoutPortGivesZeros) {
    CGrafPtr saved = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&saved, &device);
    SetPort(nullptr);
    FontInfo info{-1, -1, -1, -1};
    GetFontInfo(&info);
    EXPECT_EQ(info.ascent + info.descent + info.widMax + info.leading, 0);
    SetGWorld(saved, device);
}

}  // namespace
