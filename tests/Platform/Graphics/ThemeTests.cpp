#include <gtest/gtest.h>

#include "Platform/Graphics/Appearance.h"
#include "Platform/Graphics/ThemeCursor.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace {

constexpr RGBColor kSentinel{0x1234, 0x5678, 0x9ABC};

bool sameColour(RGBColor a, RGBColor b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(GetThemeBrushAsColor, BrushesTheFrameworkUses) {
    const struct {
        const char* label;
        ThemeBrush brush;
        SInt16 depth;
        Boolean colorDevice;
        RGBColor expected;
    } cases[] = {
        {"white for the white background", kThemeBrushWhite, 32, false, {0xFFFF, 0xFFFF, 0xFFFF}},
        {"black", kThemeBrushBlack, 8, true, {0, 0, 0}},
        {"document background",
         kThemeBrushDocumentWindowBackground,
         32,
         true,
         {0xFFFF, 0xFFFF, 0xFFFF}},
        {"primary highlight at depth 1", kThemeBrushPrimaryHighlightColor, 1, false, {0, 0, 0}},
        {"dialog background at depth 1",
         kThemeBrushDialogBackgroundActive,
         1,
         false,
         {0xFFFF, 0xFFFF, 0xFFFF}},
    };
    for (const auto& c : cases) {
        RGBColor colour = kSentinel;
        EXPECT_EQ(GetThemeBrushAsColor(c.brush, c.depth, c.colorDevice, &colour), noErr) << c.label;
        EXPECT_TRUE(sameColour(colour, c.expected))
            << c.label << ": got " << colour.red << ", " << colour.green << ", " << colour.blue;
    }
}

TEST(GetThemeBrushAsColor, HighlightIsAColourAndBackgroundsAreLightGreys) {
    RGBColor highlight = kSentinel;
    ASSERT_EQ(GetThemeBrushAsColor(kThemeBrushPrimaryHighlightColor, 32, true, &highlight), noErr);
    EXPECT_GT(highlight.blue, highlight.red) << "a blue, not a grey";
    for (ThemeBrush brush : {kThemeBrushDialogBackgroundActive, kThemeBrushDrawerBackground}) {
        RGBColor colour = kSentinel;
        ASSERT_EQ(GetThemeBrushAsColor(brush, 32, true, &colour), noErr) << brush;
        EXPECT_TRUE(colour.red == colour.green && colour.green == colour.blue) << brush;
        EXPECT_GT(colour.red, 0xC000) << brush;
        EXPECT_LT(colour.red, 0xFFFF) << brush << ": set apart from a white document";
    }
}

TEST(GetThemeBrushAsColor, UnknownBrushLeavesTheColourAlone) {
    RGBColor colour = kSentinel;
    EXPECT_EQ(GetThemeBrushAsColor(999, 32, true, &colour), paramErr);
    EXPECT_TRUE(sameColour(colour, kSentinel));
    EXPECT_EQ(GetThemeBrushAsColor(kThemeBrushWhite, 32, true, nullptr), paramErr);
}

TEST(SetThemeBackground, EraseRectPaintsTheBrushColour) {
    qdtest::TestWorld world;
    RGBColor black{0, 0, 0};
    RGBBackColor(&black);
    ASSERT_EQ(SetThemeBackground(kThemeBrushDrawerBackground, 32, true), noErr);
    Rect all = qdtest::rect(0, 0, 32, 32);
    EraseRect(&all);
    EXPECT_EQ(world.pixel(5, 5), 0xE3E3E3u);
    ASSERT_EQ(SetThemeBackground(kThemeBrushWhite, 32, false), noErr);
    EraseRect(&all);
    EXPECT_EQ(world.count(qdtest::kWhite), 32 * 32);
    EXPECT_EQ(SetThemeBackground(999, 32, true), paramErr);
}

TEST(SetThemeCursor, RecordsTheCursorInUse) {
    EXPECT_EQ(SetThemeCursor(kThemeIBeamCursor), noErr);
    EXPECT_EQ(qvplat::currentThemeCursor(), kThemeIBeamCursor);
    EXPECT_EQ(SetThemeCursor(1000), paramErr);
    EXPECT_EQ(qvplat::currentThemeCursor(), kThemeIBeamCursor)
        << "an unknown cursor changes nothing";
    EXPECT_EQ(SetThemeCursor(kThemeArrowCursor), noErr);
    EXPECT_EQ(qvplat::currentThemeCursor(), kThemeArrowCursor);
}

}  // namespace
