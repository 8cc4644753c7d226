#include <gtest/gtest.h>

#include "Platform/System/Gestalt.h"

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
