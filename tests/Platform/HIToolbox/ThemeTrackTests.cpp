// Where the theme puts a scroll bar's parts: the thumb sized and placed by the view's size and
// the value, hit testing that finds each part where it lies, and bars without some parts.

#include <gtest/gtest.h>

#include "Platform/HIToolbox/HITheme.h"

namespace {

// A vertical bar 15 wide and 150 high with its arrows: the track is the 120 points between.
HIThemeTrackDrawInfo bar(SInt32 value, SInt32 viewSize, ThemeTrackAttributes attributes = 0,
                         SInt32 max = 100) {
    return HIThemeTrackDrawInfo{
        .version = 0,
        .kind = kThemeScrollBarMedium,
        .bounds = CGRectMake(10, 20, 15, 150),
        .min = 0,
        .max = max,
        .value = value,
        .reserved = 0,
        .attributes = static_cast<ThemeTrackAttributes>(kThemeTrackShowThumb | attributes),
        .enableState = kThemeTrackActive,
        .filler1 = 0,
        .trackInfo = {.scrollbar = {.viewsize = viewSize, .pressState = 0}}};
}

HIRect part(const HIThemeTrackDrawInfo& info, ControlPartCode code) {
    HIRect bounds{{-1, -1}, {-1, -1}};
    EXPECT_EQ(HIThemeGetTrackPartBounds(&info, code, &bounds), noErr) << code;
    return bounds;
}

TEST(ThemeTrack, TheThumbIsToTheTrackAsTheViewIsToTheWhole) {
    const struct {
        const char* label;
        SInt32 value;
        SInt32 viewSize;
        CGFloat top;
        CGFloat length;
    } cases[] = {
        {"showing half, at the start", 0, 100, 35, 60},
        {"showing half, at the end", 100, 100, 95, 60},
        {"showing three quarters, half way", 50, 300, 50, 90},
        {"showing nothing: as long as the bar is wide", 0, 0, 35, 15},
        {"a value past the maximum: at the end", 200, 100, 95, 60},
    };
    for (const auto& c : cases) {
        const HIRect thumb = part(bar(c.value, c.viewSize), kControlIndicatorPart);
        EXPECT_FLOAT_EQ(thumb.origin.y, c.top) << c.label;
        EXPECT_FLOAT_EQ(thumb.size.height, c.length) << c.label;
        EXPECT_FLOAT_EQ(thumb.size.width, 15) << c.label;
    }
}

TEST(ThemeTrack, HitTestingFindsEachPartWhereItLies) {
    constexpr ThemeTrackAttributes kOrientations[] = {0, kThemeTrackHorizontal};
    constexpr ControlPartCode kParts[] = {kControlUpButtonPart, kControlDownButtonPart,
                                          kControlPageUpPart, kControlPageDownPart,
                                          kControlIndicatorPart};
    for (ThemeTrackAttributes orientation : kOrientations) {
        HIThemeTrackDrawInfo info = bar(40, 50, orientation);
        if (orientation == kThemeTrackHorizontal) info.bounds = CGRectMake(10, 20, 150, 15);
        for (ControlPartCode code : kParts) {
            const HIRect bounds = part(info, code);
            const HIPoint centre{bounds.origin.x + bounds.size.width / 2,
                                 bounds.origin.y + bounds.size.height / 2};
            ControlPartCode hit = -1;
            EXPECT_TRUE(HIThemeHitTestTrack(&info, &centre, &hit));
            EXPECT_EQ(hit, code) << "orientation " << orientation;
        }
        const HIPoint outside{0, 0};
        ControlPartCode hit = -1;
        EXPECT_FALSE(HIThemeHitTestTrack(&info, &outside, &hit));
        EXPECT_EQ(hit, kControlNoPart);
    }
    const HIThemeTrackDrawInfo vertical = bar(40, 50);
    EXPECT_LT(part(vertical, kControlUpButtonPart).origin.y,
              part(vertical, kControlDownButtonPart).origin.y)
        << "the arrow that steps up is at the top";
}

TEST(ThemeTrack, ABarWithoutArrowsOrSomethingToScrollHasNoSuchParts) {
    const HIThemeTrackDrawInfo plain = bar(0, 50, kThemeTrackNoScrollBarArrows);
    HIRect untouched{};
    EXPECT_EQ(HIThemeGetTrackPartBounds(&plain, kControlUpButtonPart, &untouched),
              errInvalidPartCode);
    EXPECT_FLOAT_EQ(part(plain, kControlIndicatorPart).origin.y, 20) << "the track is all of it";

    const HIThemeTrackDrawInfo nothing = bar(0, 50, 0, 0);
    EXPECT_EQ(HIThemeGetTrackPartBounds(&nothing, kControlIndicatorPart, &untouched),
              errInvalidPartCode);
    const HIPoint onTrack{17, 90};
    ControlPartCode hit = -1;
    EXPECT_FALSE(HIThemeHitTestTrack(&nothing, &onTrack, &hit)) << "no thumb, no pages";
    EXPECT_EQ(hit, kControlNoPart);
    EXPECT_EQ(HIThemeGetTrackPartBounds(&nothing, kControlEntireControl, &untouched), noErr);
    EXPECT_FLOAT_EQ(untouched.size.height, 150);
}

}  // namespace
