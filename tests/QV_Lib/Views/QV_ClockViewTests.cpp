#include "QV_Lib/Views/QV_ClockView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "Support/QV_Lib/Views/DrawnViewTestSupport.h"
#include "QV_Lib/Views/QV_ClockPaths.h"

namespace {

using drawnviewtest::differsFromReference;
using drawnviewtest::drawView;
using drawnviewtest::matchesReference;

class QV_ClockViewTest : public drawnviewtest::DrawnViewTest {
protected:
    HIViewRef makeClock(float side) { return make<QV_ClockView>(CGRectMake(10, 20, side, side)); }
};

TEST(QV_ClockPaths, PositiveAnglesTurnClockwiseOnTheScreen) {
    const CGPoint centre{10, 10};
    const CGPoint twelve{10, 0};
    const CGPoint three = RotatePoint(twelve, centre, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(three.x, 20, 1e-5);
    EXPECT_NEAR(three.y, 10, 1e-5);
    CGPoint a{10, 2};
    CGPoint b{10, 8};
    RotateLine(&a, &b, &centre, -std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(a.x, 2, 1e-5) << "towards nine o'clock";
    EXPECT_NEAR(a.y, 10, 1e-5);
    EXPECT_NEAR(b.x, 8, 1e-5);
    EXPECT_NEAR(b.y, 10, 1e-5);
}

// White paper in a view-like flipped bitmap, with a line across it at y 10.5.
class StrokedLine : public testing::Test {
protected:
    StrokedLine() {
        paper_.paint(1, 1, 1);
        CGContextTranslateCTM(paper_.context(), 0, 20);
        CGContextScaleCTM(paper_.context(), 1, -1);
        const CGPoint a{0, 10.5f};
        const CGPoint b{20, 10.5f};
        CGPathAddLine(line_, &a, &b);
    }
    ~StrokedLine() override { CGPathRelease(line_); }

    // The channels of the pixel at (10, y), from the top.
    std::string at(int y) const {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", paper_.row(10, y).argb & 0xFFFFFF);
        return text;
    }

    cgtest::Bitmap paper_{20, 20};
    CGMutablePathRef line_ = CGPathCreateMutable();
};

TEST_F(StrokedLine, DrawPathStrokesInTheOpaqueColour) {
    DrawPath(paper_.context(), line_, 1, 1, 0, 0);
    EXPECT_EQ(at(10), "FF0000");
    EXPECT_EQ(at(11), "FFFFFF");
}

TEST_F(StrokedLine, ShadowFallsOneUnitLowerInHalfTransparentGrey) {
    DrawShadowPath(paper_.context(), line_, 1, 0.2f);
    EXPECT_EQ(at(10), "FFFFFF");
    const UInt32 shadow = paper_.row(10, 11).argb;
    EXPECT_EQ(shadow & 0xFF, (shadow >> 8) & 0xFF) << "grey";
    EXPECT_EQ(shadow & 0xFF, (shadow >> 16) & 0xFF) << "grey";
    EXPECT_NEAR(shadow & 0xFF, 0.6 * 255, 1) << "grey 0.2 at alpha 0.5 over white is 0.6";
    DrawPath(paper_.context(), line_, 1, 0, 0, 1);
    EXPECT_EQ(at(10), "0000FF") << "the transform is back where it was";
}

TEST_F(QV_ClockViewTest, LocalTimeIsThePlatformsClockInTheSystemZone) {
    struct Case {
        const char* zone;
        CFAbsoluteTime at;
        int hour, minute;
        double second;
    };
    const Case cases[] = {
        {"Asia/Tokyo", drawnviewtest::kJanuary15 + 3600 + 8 * 60 + 30.25, 10, 8, 30.25},
        {"America/New_York", drawnviewtest::kJanuary15, 19, 0, 0},
        // 2027-07-15 12:00:00 GMT, in summer time.
        {"America/New_York", 837345600, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        setZone(c.zone);
        clock().setAbsoluteTime(c.at);
        const CFGregorianDate now = QV_ClockView::LocalTime();
        EXPECT_EQ(now.hour, c.hour);
        EXPECT_EQ(now.minute, c.minute);
        EXPECT_DOUBLE_EQ(now.second, c.second);
    }
}

TEST_F(QV_ClockViewTest, HandsStandAtWholeDegreesFromTwelve) {
    struct Case {
        int hour, minute;
        double second;
        QV_ClockHands expected;
    };
    const Case cases[] = {
        {3, 30, 15, {105, 181, 90}},  // the minute hand at trunc(180 + 1.5)
        {10, 8, 30, {304, 51, 180}},
        {15, 45, 0, {472, 270, 0}},  // the afternoon's hour hand goes round again
        {0, 0, 0, {0, 0, 0}},
        {23, 59, 59.9, {719, 359, 354}},  // fractions cut, never rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        setLocalTime("Asia/Tokyo", 9, c.hour, c.minute, c.second);
        const QV_ClockHands hands = QV_ClockView::HandsAt(QV_ClockView::LocalTime());
        EXPECT_EQ(hands.hour, c.expected.hour);
        EXPECT_EQ(hands.minute, c.expected.minute);
        EXPECT_EQ(hands.second, c.expected.second);
    }
}

struct DrawingCase {
    const char* image;
    int hour, minute, second;
    float side;
};

// 240 points across shows every detail; 60 the rim and minute ticks but no numerals, dot or
// label; 20 only the face and the hour ticks.
const DrawingCase kDrawings[] = {
    {"clock-240-1008am", 10, 8, 30, 240}, {"clock-240-0345pm", 15, 45, 0, 240},
    {"clock-240-midnight", 0, 0, 0, 240}, {"clock-60-1008am", 10, 8, 30, 60},
    {"clock-60-0345pm", 15, 45, 0, 60},   {"clock-60-midnight", 0, 0, 0, 60},
    {"clock-20-1008am", 10, 8, 30, 20},   {"clock-120-0345pm", 15, 45, 0, 120},
};

TEST_F(QV_ClockViewTest, DrawingsMatchTheirReferences) {
    for (const DrawingCase& c : kDrawings) {
        SCOPED_TRACE(c.image);
        setLocalTime("Asia/Tokyo", 9, c.hour, c.minute, c.second);
        HIViewRef clock = makeClock(c.side);
        EXPECT_TRUE(matchesReference(*drawView(clock), c.image));
    }
}

TEST_F(QV_ClockViewTest, ReferenceComparisonCatchesAnotherTime) {
    for (const char* other : {"clock-240-0345pm", "clock-240-midnight"}) {
        SCOPED_TRACE(other);
        setLocalTime("Asia/Tokyo", 9, 10, 8, 30);
        HIViewRef clock = makeClock(240);
        EXPECT_TRUE(differsFromReference(*drawView(clock), other));
    }
}

// Pixels within the box that differ by more than the shade.
long differingIn(const qvtest::DrawnPixels& a, const qvtest::DrawnPixels& b, const Rect& box,
                 int shade) {
    long count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        const auto* rowA = reinterpret_cast<const UInt32*>(a.data + y * a.stride);
        const auto* rowB = reinterpret_cast<const UInt32*>(b.data + y * b.stride);
        for (int x = box.left; x < box.right; ++x) {
            count += qvtest::largestChannelDistance(rowA[x], rowB[x]) > shade;
        }
    }
    return count;
}

// At 0:08:30 and 12:08:30 the hands stand alike: only the label, in the bottom right corner
// of the dial's square, tells the first hour after midnight from the first after noon. It is
// too small for the whole drawing's tolerance, so its corner is compared on its own, with
// that of the 10:08:30 AM reference (the hands reach no corner).
TEST_F(QV_ClockViewTest, LabelSaysAMBeforeNoonAndPMFromNoon) {
    setLocalTime("Asia/Tokyo", 9, 0, 8, 30);
    HIViewRef clock = makeClock(240);
    const auto morning = drawView(clock);
    setLocalTime("Asia/Tokyo", 9, 12, 8, 30);
    const auto afternoon = drawView(clock);

    const Rect whole{.top = 0, .left = 0, .bottom = 240, .right = 240};
    const Rect corner{.top = 205, .left = 200, .bottom = 240, .right = 240};
    const auto morningPixels = cgtest::bitmapPixels(*morning);
    const auto afternoonPixels = cgtest::bitmapPixels(*afternoon);
    const long changed = differingIn(morningPixels, afternoonPixels, whole, 0);
    EXPECT_GT(changed, 0);
    EXPECT_EQ(differingIn(morningPixels, afternoonPixels, corner, 0), changed)
        << "nothing changed outside the corner";

    cairo_surface_t* am = qvtest::readReference(drawnviewtest::expectedImage("clock-240-1008am"));
    ASSERT_NE(am, nullptr);
    const qvtest::DrawnPixels reference{cairo_image_surface_get_data(am), 240, 240,
                                        cairo_image_surface_get_stride(am)};
    const int shade = drawnviewtest::kDrawingTolerance.shade;
    EXPECT_LE(differingIn(morningPixels, reference, corner, shade), 5) << "AM in the morning";
    EXPECT_GT(differingIn(afternoonPixels, reference, corner, shade), 20) << "PM after noon";
    cairo_surface_destroy(am);
}

TEST_F(QV_ClockViewTest, LocalTimeFollowsTheSystemZone) {
    // 10:08:30 in Tokyo is 20:08:30 the evening before in New York.
    setLocalTime("Asia/Tokyo", 9, 10, 8, 30);
    setZone("America/New_York");
    const QV_ClockHands hands = QV_ClockView::HandsAt(QV_ClockView::LocalTime());
    EXPECT_EQ(hands.hour, 604);
    EXPECT_EQ(hands.minute, 51);
}

TEST_F(QV_ClockViewTest, PressedFaceAndLinesAreDarker) {
    setLocalTime("Asia/Tokyo", 9, 10, 8, 30);
    HIViewRef clock = makeClock(240);
    // A spot of the face clear of ticks, numerals and hands, and the rim at the top.
    auto face = [](const cgtest::Bitmap& drawn) { return drawn.row(100, 40).argb; };
    auto rim = [](const cgtest::Bitmap& drawn) { return drawn.row(120, 2).argb; };
    const auto plain = drawView(clock);
    HiliteControl(clock, 1);
    const auto pressed = drawView(clock);
    EXPECT_EQ(face(*plain), 0xFFFFFFFFu);
    EXPECT_EQ(face(*pressed), 0xFFE6E6E6u) << "grey 0.9";
    EXPECT_NEAR(rim(*plain) & 0xFF, 0x80, 1) << "grey 0.5";
    EXPECT_NEAR(rim(*pressed) & 0xFF, 0x66, 1) << "grey 0.4";
}

TEST_F(QV_ClockViewTest, LabelsLeaveThePortsFontAsItWas) {
    setLocalTime("Asia/Tokyo", 9, 10, 8, 30);
    HIViewRef clock = makeClock(240);
    qdtest::TestWorld port(qdtest::rect(0, 0, 8, 8));
    TextFont(applFont);
    TextSize(9);
    cgtest::Bitmap drawn(240, 240);
    drawnviewtest::sendDraw(clock, drawn);
    EXPECT_EQ(GetPortTextFont(port.world()), applFont);
    EXPECT_EQ(GetPortTextSize(port.world()), 9);
}

TEST_F(QV_ClockViewTest, HitTestAnswersTheDialAndNothingElse) {
    HIViewRef clock = make<QV_ClockView>(CGRectMake(0, 0, 200, 100));
    struct Case {
        const char* label;
        HIPoint point;
        HIViewPartCode part;
    };
    const Case cases[] = {
        {"the centre", {100, 50}, 1},
        {"just inside the circle's top", {100, 0.5f}, 1},
        {"inside the bounds beside the circle", {40, 50}, 0},
        {"a corner of the bounds", {2, 2}, 0},
        {"outside the bounds", {100, 120}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HIViewPartCode part = -1;
        EXPECT_EQ(HIViewGetPartHit(clock, &c.point, &part), noErr);
        EXPECT_EQ(part, c.part);
    }
}

TEST_F(QV_ClockViewTest, TimerMarksTheViewForRedrawingOncePerSecond) {
    setLocalTime("Asia/Tokyo", 9, 10, 8, 30);
    HIViewRef clock = makeClock(60);
    HIViewSetNeedsDisplay(clock, false);
    const EventTime start = now();
    std::vector<EventTime> marked;
    for (int step = 0; step < 16; ++step) {
        runLoop(0.25);
        if (!HIViewGetNeedsDisplay(clock)) continue;
        marked.push_back(now() - start);
        HIViewSetNeedsDisplay(clock, false);
    }
    EXPECT_EQ(marked, (std::vector<EventTime>{1, 2, 3, 4}));
}

TEST_F(QV_ClockViewTest, TimerGoesWithTheView) {
    const std::size_t before = qvplat::Timers::the().count();
    HIViewRef clock = nullptr;
    const CGRect frame = CGRectMake(0, 0, 60, 60);
    ASSERT_EQ(QV_ClockView::Create(&clock, &frame, nullptr), noErr);
    EXPECT_EQ(qvplat::Timers::the().count(), before + 1);
    DisposeControl(clock);
    EXPECT_EQ(qvplat::Timers::the().count(), before);
    runLoop(3);  // nothing fires at the view that went
}

}  // namespace
