#include <gtest/gtest.h>

#include <string>

#include "QV_Lib/Windows/QV_ClipRects.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace {

Rect topLeftBottomRight(short top, short left, short bottom, short right) {
    return Rect{.top = top, .left = left, .bottom = bottom, .right = right};
}

std::string show(const CGRect& r) {
    return "x " + std::to_string(r.origin.x) + ", y " + std::to_string(r.origin.y) + ", w " +
           std::to_string(r.size.width) + ", h " + std::to_string(r.size.height);
}

struct ClipCase {
    const char* label;
    Rect clip;
    // Null: QV_GetClipCGRect.
    const Rect* limit;
    CGRect expected;
};

const Rect kTopLeftQuarter = topLeftBottomRight(0, 0, 60, 100);
const Rect kFarAway = topLeftBottomRight(200, 300, 250, 350);
const Rect kWholePort = topLeftBottomRight(0, 0, 300, 400);

// A port 400 wide and 300 high.
const ClipCase kClipCases[] = {
    {"a clip box inside the port", topLeftBottomRight(10, 20, 110, 220), nullptr,
     CGRectMake(20, 190, 200, 100)},
    {"a clip box at the port's bottom edge", topLeftBottomRight(250, 0, 300, 50), nullptr,
     CGRectMake(0, 0, 50, 50)},
    {"cut by a limit", topLeftBottomRight(10, 20, 110, 220), &kTopLeftQuarter,
     CGRectMake(20, 240, 80, 50)},
    {"a limit around the clip box", topLeftBottomRight(10, 20, 110, 220), &kWholePort,
     CGRectMake(20, 190, 200, 100)},
    {"a limit the clip box does not meet", topLeftBottomRight(10, 20, 110, 220), &kFarAway,
     CGRectMake(0, 300, 0, 0)},
};

TEST(QV_ClipRects, ClipBoxIsFlippedAgainstThePortsHeight) {
    qdtest::TestWorld world(qdtest::rect(0, 0, 400, 300));
    for (const ClipCase& c : kClipCases) {
        ClipRect(&c.clip);
        Rect bounds = kWholePort;
        Rect limit = c.limit ? *c.limit : Rect{};
        const CGRect got =
            c.limit ? QV_GetClipCGRectSectRect(&bounds, &limit) : QV_GetClipCGRect(&bounds);
        EXPECT_EQ(show(got), show(c.expected)) << c.label;
    }
}

// Only the port's height matters, not where its bounds lie.
TEST(QV_ClipRects, PortBoundsGiveOnlyTheHeight) {
    qdtest::TestWorld world(qdtest::rect(0, 0, 400, 300));
    const Rect clip = topLeftBottomRight(10, 20, 110, 220);
    ClipRect(&clip);
    Rect moved = topLeftBottomRight(-50, 30, 250, 430);
    EXPECT_EQ(show(QV_GetClipCGRect(&moved)), show(CGRectMake(20, 190, 200, 100)));
    Rect shorter = topLeftBottomRight(0, 0, 200, 400);
    EXPECT_EQ(show(QV_GetClipCGRect(&shorter)), show(CGRectMake(20, 90, 200, 100)));
}

TEST(QV_ClipRects, MissingBoundsAreTheCurrentPortsAndAMissingLimitCutsNothing) {
    qdtest::TestWorld world(qdtest::rect(0, 0, 400, 300));
    const Rect clip = topLeftBottomRight(10, 20, 110, 220);
    ClipRect(&clip);
    const std::string expected = show(CGRectMake(20, 190, 200, 100));
    EXPECT_EQ(show(QV_GetClipCGRect(nullptr)), expected);
    Rect bounds = kWholePort;
    EXPECT_EQ(show(QV_GetClipCGRectSectRect(&bounds, nullptr)), expected);
}

}  // namespace
