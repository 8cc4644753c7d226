// Style attributes and fonts found by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Graphics/ATSUnicode.h"

namespace {

class StyleTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ATSUCreateStyle(&style_), noErr); }
    void TearDown() override { EXPECT_EQ(ATSUDisposeStyle(style_), noErr); }

    OSStatus set(ATSUAttributeTag tag, ByteCount size, const void* value) {
        ATSUAttributeValuePtr values[] = {const_cast<void*>(value)};
        return ATSUSetAttributes(style_, 1, &tag, &size, values);
    }

    ATSUStyle style_ = nullptr;
};

ATSUFontID fontNamed(const std::string& name, FontNameCode code = kFontPostscriptName) {
    ATSUFontID font = 0xDEADBEEF;
    OSStatus status = ATSUFindFontFromName(name.data(), name.size(), code, kFontNoPlatformCode,
                                           kFontNoScriptCode, kFontNoLanguageCode, &font);
    return status == noErr ? font : 0;
}

TEST_F(StyleTest, EachAttributeReadsBackAsSet) {
    ATSUFontID font = fontNamed("DejaVuSans");
    Fixed size = Long2Fix(30);
    ATSURGBAlphaColor colour{.red = 0.25f, .green = 0.5f, .blue = 0.75f, .alpha = 1};
    Boolean yes = true;
    struct Case {
        const char* label;
        ATSUAttributeTag tag;
        ByteCount size;
        const void* value;
    } cases[] = {
        {"font", kATSUFontTag, sizeof font, &font},
        {"size", kATSUSizeTag, sizeof size, &size},
        {"colour", kATSURGBAlphaColorTag, sizeof colour, &colour},
        {"bold", kATSUQDBoldfaceTag, sizeof yes, &yes},
        {"italic", kATSUQDItalicTag, sizeof yes, &yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(set(c.tag, c.size, c.value), noErr);
        unsigned char read[32];
        std::memset(read, 0xAB, sizeof read);
        ByteCount actual = 999;
        EXPECT_EQ(ATSUGetAttribute(style_, c.tag, sizeof read, read, &actual), noErr);
        EXPECT_EQ(actual, c.size);
        EXPECT_EQ(std::memcmp(read, c.value, c.size), 0) << "the value set comes back";
        EXPECT_EQ(read[c.size], 0xAB) << "nothing is written past the value";
    }
}

TEST_F(StyleTest, UnsetAttributesReadAsDefaultsWithNotSet) {
    Fixed size = 0;
    EXPECT_EQ(ATSUGetAttribute(style_, kATSUSizeTag, sizeof size, &size, nullptr), kATSUNotSetErr);
    EXPECT_EQ(size, Long2Fix(12));
    ATSURGBAlphaColor colour{.red = 9, .green = 9, .blue = 9, .alpha = 9};
    EXPECT_EQ(ATSUGetAttribute(style_, kATSURGBAlphaColorTag, sizeof colour, &colour, nullptr),
              kATSUNotSetErr);
    EXPECT_EQ(colour.red, 0);
    EXPECT_EQ(colour.alpha, 1);
    ATSUFontID font = 0;
    EXPECT_EQ(ATSUGetAttribute(style_, kATSUFontTag, sizeof font, &font, nullptr), kATSUNotSetErr);
    EXPECT_EQ(font, fontNamed("Osaka")) << "the default font is the system's Japanese font";
}

TEST_F(StyleTest, RefusedAttributesGiveTheirErrorAndSetNothing) {
    Fixed size = Long2Fix(20);
    Fixed zero = 0;
    ATSUFontID noFont = 12345;
    Boolean yes = true;
    struct Case {
        const char* label;
        ATSUAttributeTag tag;
        ByteCount size;
        const void* value;
        OSStatus expected;
    } cases[] = {
        {"size given in 2 bytes", kATSUSizeTag, 2, &size, kATSUInvalidAttributeSizeErr},
        {"colour given in 12 bytes", kATSURGBAlphaColorTag, 12, &size,
         kATSUInvalidAttributeSizeErr},
        {"bold given in 4 bytes", kATSUQDBoldfaceTag, 4, &size, kATSUInvalidAttributeSizeErr},
        {"an unknown tag", 9999, sizeof size, &size, kATSUInvalidAttributeTagErr},
        {"a size of 0", kATSUSizeTag, sizeof zero, &zero, kATSUInvalidAttributeValueErr},
        {"a font number no font has", kATSUFontTag, sizeof noFont, &noFont, kATSUInvalidFontErr},
        {"no value", kATSUQDItalicTag, sizeof yes, nullptr, paramErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The good attribute comes first: a refused one in the same call keeps it out too.
        ATSUAttributeTag tags[] = {kATSUSizeTag, c.tag};
        ByteCount sizes[] = {sizeof size, c.size};
        ATSUAttributeValuePtr values[] = {&size, const_cast<void*>(c.value)};
        EXPECT_EQ(ATSUSetAttributes(style_, 2, tags, sizes, values), c.expected);
        EXPECT_EQ(ATSUGetAttribute(style_, kATSUSizeTag, 0, nullptr, nullptr), kATSUNotSetErr);
    }
}

TEST(ATSUStyleRefs, CallsOnWhatIsNoStyleAnswerInvalidStyle) {
    ATSUTextLayout layout = nullptr;
    ASSERT_EQ(ATSUCreateTextLayout(&layout), noErr);
    auto* notAStyle = reinterpret_cast<ATSUStyle>(layout);
    EXPECT_EQ(ATSUDisposeStyle(nullptr), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUDisposeStyle(notAStyle), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUSetAttributes(notAStyle, 0, nullptr, nullptr, nullptr), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUGetAttribute(nullptr, kATSUSizeTag, 0, nullptr, nullptr), kATSUInvalidStyleErr);
    EXPECT_EQ(ATSUCreateStyle(nullptr), paramErr);
    EXPECT_EQ(ATSUDisposeTextLayout(layout), noErr);
}

TEST(ATSUFindFontFromName, PostScriptNamesFindTheirOwnFaces) {
    ATSUFontID gothic = fontNamed("IPAGothic");
    ATSUFontID sans = fontNamed("DejaVuSans");
    ATSUFontID sansBold = fontNamed("DejaVuSans-Bold");
    EXPECT_NE(gothic, 0u);
    EXPECT_NE(sans, 0u);
    EXPECT_NE(sansBold, 0u);
    EXPECT_NE(gothic, sans);
    EXPECT_NE(sans, sansBold) << "each face has a number of its own";
    EXPECT_EQ(fontNamed("DejaVuSans"), sans) << "the same face gives the same number";
    EXPECT_EQ(fontNamed("dejavusans"), sans) << "names are compared without regard to case";
}

TEST(ATSUFindFontFromName, AFamilyNameFindsItsPlainestFace) {
    EXPECT_EQ(fontNamed("DejaVu Sans", kFontFamilyName), fontNamed("DejaVuSans"));
    EXPECT_EQ(fontNamed("DejaVu Sans", kFontPostscriptName), 0u)
        << "a family name is no PostScript name";
}

TEST(ATSUFindFontFromName, AnUnknownNameLeavesTheFontAsItWas) {
    const char name[] = "Chicago";
    ATSUFontID font = 0xDEADBEEF;
    EXPECT_EQ(
        ATSUFindFontFromName(name, std::strlen(name), kFontPostscriptName, kFontNoPlatformCode,
                             kFontNoScriptCode, kFontNoLanguageCode, &font),
        kATSUInvalidFontErr);
    EXPECT_EQ(font, 0xDEADBEEFu);
    EXPECT_EQ(ATSUFindFontFromName(name, 0, kFontPostscriptName, kFontNoPlatformCode,
                                   kFontNoScriptCode, kFontNoLanguageCode, &font),
              kATSUInvalidFontErr)
        << "an empty name names nothing";
    EXPECT_EQ(ATSUFindFontFromName(nullptr, 4, kFontPostscriptName, kFontNoPlatformCode,
                                   kFontNoScriptCode, kFontNoLanguageCode, &font),
              paramErr);
}

TEST(FixedPoint, ConvertsWholeNumbersAndRoundsBack) {
    EXPECT_EQ(Long2Fix(3), 0x30000);
    EXPECT_EQ(Long2Fix(-2), -0x20000);
    EXPECT_EQ(Long2Fix(40000), INT32_MAX) << "beyond the range saturates";
    EXPECT_EQ(Long2Fix(-40000), INT32_MIN);
    EXPECT_EQ(Fix2Long(0x18000), 2) << "1.5 rounds up";
    EXPECT_EQ(Fix2Long(0x17FFF), 1);
    EXPECT_EQ(Fix2Long(-0x28000), -2) << "-2.5 rounds up";
    EXPECT_EQ(Fix2Long(INT32_MAX), 32768);
}

}  // namespace
