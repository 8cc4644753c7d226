#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/HIToolbox/Scrap.h"
#include "Support/ShiftJISText.h"

namespace {

// A fresh current scrap for each test: the scrap is the process's.
ScrapRef freshScrap() {
    EXPECT_EQ(ClearCurrentScrap(), noErr);
    ScrapRef scrap = nullptr;
    EXPECT_EQ(GetCurrentScrap(&scrap), noErr);
    return scrap;
}

void put(ScrapRef scrap, ScrapFlavorType type, const std::string& bytes,
         ScrapFlavorFlags flags = kScrapFlavorMaskNone) {
    EXPECT_EQ(PutScrapFlavor(scrap, type, flags, static_cast<Size>(bytes.size()), bytes.data()),
              noErr);
}

// The flavour's bytes through GetScrapFlavorSize and GetScrapFlavorData; "(status N)" when
// either fails.
std::string flavorBytes(ScrapRef scrap, ScrapFlavorType type) {
    Size size = -7;
    OSStatus status = GetScrapFlavorSize(scrap, type, &size);
    if (status != noErr) return "(status " + std::to_string(status) + ")";
    std::string bytes(static_cast<std::size_t>(size), '\0');
    Size count = size;
    status = GetScrapFlavorData(scrap, type, &count, bytes.data());
    if (status != noErr) return "(status " + std::to_string(status) + ")";
    EXPECT_EQ(count, size);
    return bytes;
}

std::string utf16(std::u16string_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

ScrapFlavorFlags flagsOf(ScrapRef scrap, ScrapFlavorType type) {
    ScrapFlavorFlags flags = 0xDEAD;
    EXPECT_EQ(GetScrapFlavorFlags(scrap, type, &flags), noErr);
    return flags;
}

TEST(Scrap, FlavourComesBackAsItWasPut) {
    ScrapRef scrap = freshScrap();
    put(scrap, 'PICT', std::string("\x00\x01\x02\xFF", 4), kScrapFlavorMaskSenderOnly);
    EXPECT_EQ(flavorBytes(scrap, 'PICT'), std::string("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(flagsOf(scrap, 'PICT'), kScrapFlavorMaskSenderOnly);
    EXPECT_EQ(flavorBytes(scrap, 'styl'), "(status -102)");
}

// A pictogram's user-defined code travels as its private-use character and back.
TEST(Scrap, TextFlavourAnswersAsUnicodeAndBack) {
    const std::string text = sjis("メモ: 090-1234") + "\xF0\x40";
    const std::string unicode = utf16(u"メモ: 090-1234\uE000");

    ScrapRef scrap = freshScrap();
    put(scrap, kScrapFlavorTypeText, text);
    EXPECT_EQ(hex(flavorBytes(scrap, kScrapFlavorTypeUnicode)), hex(unicode));
    EXPECT_EQ(flagsOf(scrap, kScrapFlavorTypeUnicode), kScrapFlavorMaskTranslated);
    EXPECT_EQ(flagsOf(scrap, kScrapFlavorTypeText), kScrapFlavorMaskNone);

    scrap = freshScrap();
    put(scrap, kScrapFlavorTypeUnicode, unicode);
    EXPECT_EQ(hex(flavorBytes(scrap, kScrapFlavorTypeText)), hex(text));
    EXPECT_EQ(flagsOf(scrap, kScrapFlavorTypeText), kScrapFlavorMaskTranslated);
}

TEST(Scrap, UnicodeWithoutAMacJapaneseFormBecomesQuestionMarks) {
    ScrapRef scrap = freshScrap();
    put(scrap, kScrapFlavorTypeUnicode, utf16(u"a\u00E9b"));
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeText), "a?b");
}

TEST(Scrap, TextThatIsNotMacJapaneseHasNoUnicodeForm) {
    ScrapRef scrap = freshScrap();
    put(scrap, kScrapFlavorTypeText, "ab\x81");  // a first byte with nothing after it
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeUnicode), "(status -102)");
}

TEST(Scrap, PutFlavourReplacesWhatWasConvertedFromItsPartner) {
    ScrapRef scrap = freshScrap();
    put(scrap, kScrapFlavorTypeText, "one");
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeUnicode), utf16(u"one"));
    put(scrap, kScrapFlavorTypeUnicode, utf16(u"two"));
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeUnicode), utf16(u"two"));
    EXPECT_EQ(flagsOf(scrap, kScrapFlavorTypeUnicode), kScrapFlavorMaskNone);
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeText), "one");
}

TEST(Scrap, ClearingEmptiesTheScrapAndRetiresEarlierReferences) {
    ScrapRef old = freshScrap();
    put(old, kScrapFlavorTypeText, "kept?");
    ScrapRef scrap = freshScrap();
    EXPECT_NE(scrap, old);
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeText), "(status -102)");
    Size size = 0;
    EXPECT_EQ(GetScrapFlavorSize(old, kScrapFlavorTypeText, &size), badScrapRefErr);
    EXPECT_EQ(PutScrapFlavor(old, kScrapFlavorTypeText, 0, 1, "x"), badScrapRefErr);
}

TEST(Scrap, DataCopiesAsMuchAsTheDestinationHolds) {
    ScrapRef scrap = freshScrap();
    put(scrap, kScrapFlavorTypeText, "abcdef");
    char buffer[8] = "#######";
    Size count = 3;
    EXPECT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeText, &count, buffer), noErr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buffer), "abc####");
}

struct BadPut {
    const char* label;
    ScrapFlavorType type;
    ScrapFlavorFlags flags;
    Size size;
    const void* data;
    OSStatus expected;
};

TEST(Scrap, PutRefusesWhatItCannotKeep) {
    const BadPut cases[] = {
        {"a second put of a type", kScrapFlavorTypeText, 0, 1, "y", duplicateScrapFlavorErr},
        {"a promise", 'PICT', 0, kScrapFlavorSizeUnknown, nullptr, noScrapPromiseKeeperErr},
        {"a negative size", 'PICT', 0, -2, "y", illegalScrapFlavorSizeErr},
        {"no data for bytes", 'PICT', 0, 4, nullptr, nilScrapFlavorDataErr},
        {"the translated flag", 'PICT', kScrapFlavorMaskTranslated, 1, "y",
         illegalScrapFlavorFlagsErr},
        {"type 0", 0, 0, 1, "y", illegalScrapFlavorTypeErr},
    };
    ScrapRef scrap = freshScrap();
    put(scrap, kScrapFlavorTypeText, "x");
    for (const BadPut& c : cases) {
        EXPECT_EQ(PutScrapFlavor(scrap, c.type, c.flags, c.size, c.data), c.expected) << c.label;
    }
    EXPECT_EQ(flavorBytes(scrap, kScrapFlavorTypeText), "x");
    EXPECT_EQ(flavorBytes(scrap, 'PICT'), "(status -102)");
}

}  // namespace
