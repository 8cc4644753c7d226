// Selecting a carrier's set from the glyph sheets on the resource chain, and what the set
// then answers about codes and cells.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Platform/Files/ResourceFileWriter.h"
#include "Platform/Graphics/PictureData.h"
#include "Support/LabelledCase.h"
#include "Support/QV_Lib/SpecialChars/SpecialCharsResources.h"

namespace {

using qvtest::PrintTo;
using sctest::SpecialCharsTest;

struct CarrierCase {
    const char* label;
    const char* name;
    int set;
};

class CarrierNames : public testing::TestWithParam<CarrierCase> {};

TEST_P(CarrierNames, NameSelectsItsSet) {
    EXPECT_EQ(QV_SpecialChars::CarriorToCharset(GetParam().name), GetParam().set);
}

INSTANTIATE_TEST_SUITE_P(
    QV_SpecialChars, CarrierNames,
    testing::Values(CarrierCase{"docomo", "docomo", 0}, CarrierCase{"upper case", "DOCOMO", 0},
                    CarrierCase{"au", "au", 1}, CarrierCase{"tu-ka", "Tu-Ka", 1},
                    CarrierCase{"j-phone", "J-PHONE", 2}, CarrierCase{"vodafone", "vodafone", 2},
                    CarrierCase{"softbank", "softbank", 2}, CarrierCase{"willcom", "willcom", 3},
                    CarrierCase{"trailing blank", "docomo ", -1},
                    CarrierCase{"part of a name", "soft", -1}, CarrierCase{"empty", "", -1},
                    CarrierCase{"null", nullptr, -1}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct MembershipCase {
    const char* label;
    int set;
    int code;
    bool pictogram;
};

TEST_F(SpecialCharsTest, IsSpecCharJudgesAgainstTheCurrentSetOnly) {
    const MembershipCase cases[] = {
        {"no set: first of the area", -1, 0xF000, true},
        {"no set: last of the area", -1, 0xF9FF, true},
        {"no set: past the area", -1, 0xFA00, false},
        {"no set: before the area", -1, 0xEFFF, false},
        {"i-mode: a J-Phone code", 0, 0xF040, false},
        {"i-mode: its first code", 0, 0xF89F, true},
        {"J-Phone: its code", 2, 0xF040, true},
        {"J-Phone: an i-mode code", 2, 0xF89F, false},
        {"J-Phone: a code it shares with au", 2, 0xF640, true},
        {"au: the same code", 1, 0xF640, true},
        {"au: a J-Phone code it lacks", 1, 0xF140, false},
        {"WILLCOM: an i-mode code", 3, 0xF9FC, true},
        {"WILLCOM: a gap in its own codes", 3, 0xF0D8, false},
        {"i-mode: taken as 16 bits", 0, 0x1F89F, true},
    };
    QV_SpecialChars chars;
    for (const MembershipCase& c : cases) {
        chars.SetCharSet(c.set);
        EXPECT_EQ(chars.IsSpecChar(c.code), c.pictogram) << c.label;
    }
}

TEST_F(SpecialCharsTest, CodesHaveTheCellsOfTheirListPositions) {
    const struct {
        int set;
        int code;
        int index;
    } cases[] = {
        {0, 0xF89F, 0},   {0, 0xF990, 133}, {0, 0xF9B0, 134}, {0, 0xF991, 135},
        {0, 0xF950, 166}, {1, 0xF659, 0},   {1, 0xF7CF, 496}, {2, 0xF140, 0},
        {2, 0xF678, 479}, {3, 0xF040, 252}, {3, 0xF150, 414}, {0, 0xF040, -1},
    };
    QV_SpecialChars chars;
    for (const auto& c : cases) {
        chars.SetCharSet(c.set);
        EXPECT_EQ(chars.GetSpecCharIndex(c.code), c.index)
            << "set " << c.set << ", code " << std::hex << c.code;
    }
}

TEST_F(SpecialCharsTest, EveryCodeAndItsCellTranslateBothWays) {
    QV_SpecialChars chars;
    for (int set = 0; set < kSpecCharSetCount; ++set) {
        chars.SetCharSet(set);
        const QV_SpecCode* list = nullptr;
        const int count = chars.GetCodeList(list);
        ASSERT_EQ(count, QV_SpecCharSets()[set].count);
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(chars.GetSpecCharIndex(list[i].code), i) << "set " << set << " cell " << i;
            ASSERT_EQ(chars.GetSpecCharCode(i), list[i].code) << "set " << set << " cell " << i;
        }
        EXPECT_EQ(chars.GetSpecCharCode(count), 0) << "set " << set << ": past the last cell";
        EXPECT_EQ(chars.GetSpecCharCode(-1), 0) << "set " << set;
    }
}

TEST_F(SpecialCharsTest, NoSetHasNoCodeList) {
    QV_SpecialChars chars;
    const QV_SpecCode sentinel{0xBEEF};
    const QV_SpecCode* list = &sentinel;
    EXPECT_EQ(chars.GetCodeList(list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(chars.GetCharSet(), -1);
    EXPECT_EQ(chars.GetSpecCharIndex(0xF89F), -1);
}

TEST_F(SpecialCharsTest, SetNumbersOutsideTheTableClearTheSet) {
    for (int set : {7, 4, -5, -1}) {
        QV_SpecialChars chars;
        chars.SetCharSet(0);
        chars.SetCharSet(set);
        EXPECT_EQ(chars.GetCharSet(), -1) << set;
        EXPECT_TRUE(chars.IsSpecChar(0xF040)) << set << ": no set takes the whole area";
        EXPECT_EQ(chars.GetSpecCharIndex(0xF89F), -1) << set;
    }
}

TEST_F(SpecialCharsTest, SelectingTheCurrentSetAgainReadsNothing) {
    QV_SpecialChars chars;
    chars.SetCharSet(0);
    // Without the sheets on the chain, selecting it anew would leave it without codes.
    sheets_.close();
    chars.SetCharSet(0);
    EXPECT_EQ(chars.GetSpecCharIndex(0xF89F), 0);
}

TEST_F(SpecialCharsTest, SetWithoutItsPictureIsSelectedWithoutCodes) {
    sheets_.close();
    QV_SpecialChars chars;
    chars.SetCharSet(2);
    EXPECT_EQ(chars.GetCharSet(), 2);
    EXPECT_FALSE(chars.IsSpecChar(0xF140));
    EXPECT_FALSE(chars.IsSpecChar(0xF000)) << "a selected set, even empty, is not the whole area";
    EXPECT_EQ(chars.GetSpecCharIndex(0xF140), -1);
    const QV_SpecCode* list = nullptr;
    EXPECT_EQ(chars.GetCodeList(list), 480);
}

TEST_F(SpecialCharsTest, SheetPicturesHoldEightCellsToARowForEveryCode) {
    const int rows[] = {32, 63, 60, 52};
    for (int set = 0; set < kSpecCharSetCount; ++set) {
        PicHandle sheet = GetPicture(static_cast<short>(20000 + set));
        ASSERT_NE(sheet, nullptr) << "picture " << 20000 + set;
        Rect frame{};
        QDGetPictureBounds(sheet, &frame);
        EXPECT_EQ(frame.right - frame.left, 136) << "set " << set;
        EXPECT_EQ(frame.bottom - frame.top, rows[set] * 17) << "set " << set;
        ReleaseResource(reinterpret_cast<Handle>(sheet));
    }
    EXPECT_NE(GetPicture(kSpecCharFallbackPictureID), nullptr);
}

// A sheet too wide for an offscreen: the set stays selected without codes, and the status is
// thrown.
TEST_F(SpecialCharsTest, SheetWithoutRoomForItsOffscreenThrowsTheStatus) {
    const std::filesystem::path path = std::filesystem::path(std::getenv("HOME")) / "wide.rsrc";
    qvplat::ResourceFileWriter writer;
    const std::vector<UInt8> png(16, 0);
    const auto picture =
        qvplat::encodePicture(Rect{.top = 0, .left = 0, .bottom = 17, .right = 20000}, png);
    ASSERT_EQ(writer.add('PICT', 20000, "", 0, picture), qvplat::ResourceFileWriter::Added::Yes);
    const auto bytes = writer.bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    sctest::OpenResourceFile wide(path);
    CGrafPtr portBefore = nullptr;
    GDHandle deviceBefore = nullptr;
    GetGWorld(&portBefore, &deviceBefore);

    QV_SpecialChars chars;
    try {
        chars.SetCharSet(0);
        ADD_FAILURE() << "expected the offscreen's status to be thrown";
    } catch (int status) {
        EXPECT_EQ(status, paramErr);
    }
    EXPECT_EQ(chars.GetCharSet(), 0);
    EXPECT_FALSE(chars.IsSpecChar(0xF89F));
    CGrafPtr portAfter = nullptr;
    GDHandle deviceAfter = nullptr;
    GetGWorld(&portAfter, &deviceAfter);
    EXPECT_EQ(portAfter, portBefore);
    EXPECT_EQ(deviceAfter, deviceBefore);
}

TEST_F(SpecialCharsTest, CreateSpecialCharsKeepsOneObjectAndChangesItsSet) {
    EXPECT_FALSE(QV_SpecialChars::IsSpecCharEnabled());
    QV_SpecialChars::CreateSpecialChars(-1);
    QV_SpecialChars* made = gSpecialChars;
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(QV_SpecialChars::IsSpecCharEnabled()) << "an object without a set";
    QV_SpecialChars::CreateSpecialChars(1);
    EXPECT_EQ(gSpecialChars, made);
    EXPECT_EQ(gSpecialChars->GetCharSet(), 1);
    EXPECT_TRUE(QV_SpecialChars::IsSpecCharEnabled());
    QV_SpecialChars::FreeSpecialChars();
    EXPECT_EQ(gSpecialChars, nullptr);
    EXPECT_FALSE(QV_SpecialChars::IsSpecCharEnabled());
}

TEST_F(SpecialCharsTest, SetSpecialCharsBorrowsTheCallersObject) {
    QV_SpecialChars own;
    own.SetCharSet(3);
    QV_SpecialChars::SetSpecialChars(&own);
    EXPECT_EQ(gSpecialChars, &own);
    EXPECT_TRUE(QV_SpecialChars::IsSpecCharEnabled());
    QV_SpecialChars::CreateSpecialChars(3);
    EXPECT_EQ(gSpecialChars, &own) << "the current set asked for again";
    QV_SpecialChars::SetSpecialChars(nullptr);
}

TEST(QV_SpecialChars, AnySpecCharIsTheWholeCarriersArea) {
    EXPECT_FALSE(QV_SpecialChars::IsAnySpecChar(0xEFFF));
    EXPECT_TRUE(QV_SpecialChars::IsAnySpecChar(0xF000));
    EXPECT_TRUE(QV_SpecialChars::IsAnySpecChar(0xF9FF));
    EXPECT_FALSE(QV_SpecialChars::IsAnySpecChar(0xFA00));
    EXPECT_FALSE(QV_SpecialChars::IsAnySpecChar(-0x1000));
}

TEST_F(SpecialCharsTest, CellsStandOnASeventeenPixelPitchEightToARow) {
    const struct {
        const char* label;
        int index;
        bool found;
        Rect rect;
    } cases[] = {
        {"first", 0, true, {.top = 1, .left = 1, .bottom = 16, .right = 16}},
        {"second row's first", 8, true, {.top = 18, .left = 1, .bottom = 33, .right = 16}},
        {"second row's second", 9, true, {.top = 18, .left = 18, .bottom = 33, .right = 33}},
        {"last", 251, true, {.top = 528, .left = 52, .bottom = 543, .right = 67}},
        {"past the last", 252, false, {}},
        {"negative", -1, false, {}},
    };
    QV_SpecialChars chars;
    chars.SetCharSet(0);
    for (const auto& c : cases) {
        Rect rect{.top = 99, .left = 99, .bottom = 99, .right = 99};
        EXPECT_EQ(chars.GetIndSpecCharRect(c.index, rect), c.found) << c.label;
        EXPECT_TRUE(EqualRect(&rect, &c.rect))
            << c.label << ": got " << rect.top << "," << rect.left << "," << rect.bottom << ","
            << rect.right;
    }
}

TEST_F(SpecialCharsTest, CodeCellsFollowTheSetsList) {
    QV_SpecialChars chars;
    Rect rect{.top = 99, .left = 99, .bottom = 99, .right = 99};
    EXPECT_FALSE(chars.GetSpecCharRect(0xF89F, rect)) << "no set";
    EXPECT_EQ(rect.bottom, 0);
    chars.SetCharSet(0);
    ASSERT_TRUE(chars.GetSpecCharRect(0xF991, rect));  // cell 135: row 16, column 7
    EXPECT_EQ(rect.top, 17 * 16 + 1);
    EXPECT_EQ(rect.left, 17 * 7 + 1);
    rect.top = 99;
    EXPECT_FALSE(chars.GetSpecCharRect(0xF040, rect));
    EXPECT_EQ(rect.top, 0);
}

}  // namespace
