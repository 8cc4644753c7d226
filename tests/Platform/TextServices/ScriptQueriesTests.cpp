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
