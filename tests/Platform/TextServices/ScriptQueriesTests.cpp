#include <gtest/gtest.h>

#include "Platform/TextServices/TextServices.h"

TEST(GetScriptVariable, ReportsJapaneseAndRomanEnabledAndOthersNot) {
    const struct {
        const char* label;
        ScriptCode script;
        SInt32 enabled;
        SInt32 language;
    } cases[] = {
        {"system script", smSystemScript, 0xFF, langJapanese},
        {"font script", smCurrentScript, 0xFF, langJapanese},
        {"Japanese", smJapanese, 0xFF, langJapanese},
        {"Roman", smRoman, 0xFF, langEnglish},
        {"Korean", smKorean, 0, 0},
        {"beyond the last script", 32, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetScriptVariable(c.script, smScriptEnabled), c.enabled) << c.label;
        EXPECT_EQ(GetScriptVariable(c.script, smScriptLang), c.language) << c.label;
        EXPECT_EQ(GetScriptVariable(c.script, smScriptRight), 0) << c.label;
    }
}

TEST(Gestalt, ReportsTheFixedSystemVersionAndAquaMenus) {
    const struct {
        OSType selector;
        SInt32 expected;
    } cases[] = {
        {gestaltSystemVersion, 0x1049},
        {gestaltSystemVersionMajor, 10},
        {gestaltSystemVersionMinor, 4},
        {gestaltSystemVersionBugFix, 9},
    };
    for (const auto& c : cases) {
        SInt32 response = -1;
        EXPECT_EQ(Gestalt(c.selector, &response), noErr) << c.selector;
        EXPECT_EQ(response, c.expected) << c.selector;
    }
    SInt32 menus = 0;
    ASSERT_EQ(Gestalt(gestaltMenuMgrAttr, &menus), noErr);
    EXPECT_TRUE(menus & (1 << gestaltMenuMgrAquaLayoutBit));
}

TEST(Gestalt, UnknownSelectorsAndNullResponsesFail) {
    SInt32 response = 1234;
    EXPECT_EQ(Gestalt('zzzz', &response), gestaltUndefSelectorErr);
    EXPECT_EQ(response, 1234) << "a failed call leaves the response alone";
    EXPECT_EQ(Gestalt(gestaltSystemVersion, nullptr), paramErr);
}
