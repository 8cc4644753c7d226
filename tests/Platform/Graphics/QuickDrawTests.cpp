// QuickDraw's port state and drawing in a port: rectangles, the current port, colours, the
// pen and its modes, clipping and background patterns, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Platform/Graphics/QuickDraw.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace {

using namespace qdtest;

bool sameRect(const Rect& a, const Rect& b) { return EqualRect(&a, &b); }

TEST(Rectangles, SectRectAnswersTheCommonPartOrAnEmptyRectangle) {
    Rect out = rect(-1, -1, -1, -1);
    EXPECT_TRUE(SectRect(RectArg{rect(0, 0, 10, 10)}, RectArg{rect(5, 2, 20, 8)}, &out));
    EXPECT_TRUE(sameRect(out, rect(5, 2, 10, 8)));
    out = rect(-1, -1, -1, -1);
    EXPECT_FALSE(SectRect(RectArg{rect(0, 0, 10, 10)}, RectArg{rect(10, 0, 20, 10)}, &out))
        << "rectangles that only touch do not meet";
    EXPECT_TRUE(sameRect(out, rect(0, 0, 0, 0)));
}

TEST(Rectangles, InsetOffsetUnionAndPointTests) {
    Rect r = rect(0, 0, 10, 10);
    InsetRect(&r, 2, 3);
    EXPECT_TRUE(sameRect(r, rect(2, 3, 8, 7)));
    InsetRect(&r, 4, 0);
    EXPECT_TRUE(sameRect(r, rect(0, 0, 0, 0))) << "inset past the middle is empty";

    r = rect(0, 0, 10, 10);
    OffsetRect(&r, -5, 7);
    EXPECT_TRUE(sameRect(r, rect(-5, 7, 5, 17)));

    Rect united{};
    UnionRect(RectArg{rect(0, 0, 2, 2)}, RectArg{rect(5, -3, 6, 1)}, &united);
    EXPECT_TRUE(sameRect(united, rect(0, -3, 6, 2)));

    const Rect box = rect(0, 0, 10, 10);
    EXPECT_TRUE(PtInRect(Point{.v = 9, .h = 9}, &box));
    EXPECT_FALSE(PtInRect(Point{.v = 9, .h = 10}, &box));
    EXPECT_TRUE(EmptyRect(RectArg{rect(5, 0, 5, 10)}));
}

TEST(CurrentPort, SetPortGetPortAndSwap) {
    TestWorld a, b(rect(0, 0, 8, 8), false);
    GrafPtr port = nullptr;
    GetPort(&port);
    EXPECT_EQ(port, a.world());
    CGrafPtr old = nullptr;
    EXPECT_TRUE(QDSwapPort(b.world(), &old));
    EXPECT_EQ(old, a.world());
    EXPECT_EQ(GetQDGlobalsThePort(), b.world());
    EXPECT_FALSE(QDSwapPort(b.world(), &old)) << "the same port again is no change";
    SetPort(a.world());
}

TEST(CurrentPort, AWorldBringsItsOwnDeviceAndDisposalLeavesNoCurrentPort) {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    {
        TestWorld world;
        GetGWorld(&port, &device);
        EXPECT_EQ(port, world.world());
        EXPECT_EQ(device, GetGWorldDevice(world.world()));
        EXPECT_EQ(GetPixDepth(GetGDevPixMap(device)), 32);
        GWorldPtr inner = nullptr;
        const Rect bounds = rect(0, 0, 4, 4);
        ASSERT_EQ(NewGWorld(&inner, 8, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(inner, nullptr);
        DisposeGWorld(inner);
        EXPECT_EQ(GetQDGlobalsThePort(), nullptr) << "a disposed world is not current";
        EXPECT_EQ(GetGDevice(), GetMainDevice()) << "nor is its device";
    }
}

TEST(PortState, ANewWorldHasTheStandardState) {
    TestWorld world;
    RGBColor fore{1, 1, 1}, back{1, 1, 1};
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(fore.red + fore.green + fore.blue, 0) << "black foreground";
    EXPECT_EQ(back.red & back.green & back.blue, 0xFFFF) << "white background";
    EXPECT_EQ(GetPortPenMode(world.world()), patCopy);
    EXPECT_EQ(GetPortTextMode(world.world()), srcOr);
    EXPECT_EQ(GetPortGrafProcs(world.world()), nullptr);
    EXPECT_EQ(world.count(kWhite), 32 * 32) << "a new world is white";
}

TEST(PortState, SettersReachTheAccessors) {
    TestWorld world;
    const RGBColor red = rgb(kRed);
    RGBForeColor(&red);
    BackColor(blueColor);
    PenMode(patXor);
    PenSize(3, 2);
    MoveTo(4, 5);
    Move(1, -1);
    TextFont(1);
    TextFace(bold | italic);
    TextSize(14);
    TextMode(srcCopy);

    RGBColor fore{}, back{};
    GetPortForeColor(world.world(), &fore);
    GetPortBackColor(world.world(), &back);
    EXPECT_EQ(fore.red, 0xFFFF);
    EXPECT_EQ(fore.green, 0);
    EXPECT_EQ(back.blue, 0xFFFF);
    EXPECT_EQ(back.red, 0);
    EXPECT_EQ(GetPortPenMode(world.world()), patXor);
    Point pen{-1, -1};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 5);
    EXPECT_EQ(pen.v, 4);
    EXPECT_EQ(GetPortTextFont(world.world()), 1);
    EXPECT_EQ(GetPortTextFace(world.world()), bold | italic);
    EXPECT_EQ(GetPortTextSize(world.world()), 14);
    EXPECT_EQ(GetPortTextMode(world.world()), srcCopy);

    PenNormal();
    EXPECT_EQ(GetPortPenMode(world.world()), patCopy);
}

TEST(PortState, GrafProcsAreTheRecordGivenAndSetStdCProcsFillsTheStandardOnes) {
    TestWorld world;
    CQDProcs procs{.textProc = nullptr, .txMeasProc = nullptr};
    SetStdCProcs(&procs);
    EXPECT_EQ(procs.textProc, &StdText);
    EXPECT_EQ(procs.txMeasProc, &StdTxMeas);
    SetPortGrafProcs(world.world(), &procs);
    EXPECT_EQ(GetPortGrafProcs(world.world()), &procs);
    SetPortGrafProcs(world.world(), nullptr);
    EXPECT_EQ(GetPortGrafProcs(world.world()), nullptr);
}

TEST(Drawing, EraseRectUsesTheBackgroundColourAndPaintRectTheForeground) {
    TestWorld world;
    const RGBColor green = rgb(kGreen), blue = rgb(kBlue);
    RGBBackColor(&green);
    RGBForeColor(&blue);
    EraseRect(RectArg{rect(0, 0, 10, 10)});
    PaintRect(RectArg{rect(5, 5, 8, 8)});
    EXPECT_PIXEL(world, 0, 0, kGreen);
    EXPECT_PIXEL(world, 9, 9, kGreen);
    EXPECT_PIXEL(world, 10, 10, kWhite) << "the bottom-right edge is outside";
    EXPECT_PIXEL(world, 5, 5, kBlue);
    EXPECT_PIXEL(world, 7, 7, kBlue);
    EXPECT_PIXEL(world, 8, 7, kGreen);
    EXPECT_EQ(world.count(kBlue), 9);
    EXPECT_EQ(world.count(kGreen), 100 - 9);
}

struct PenModeCase {
    const char* label;
    short mode;
    std::uint32_t fore;
    std::uint32_t destination;
    std::uint32_t expected;
};

using qvtest::PrintTo;

class PenModes : public testing::TestWithParam<PenModeCase> {};

TEST_P(PenModes, CombineTheForegroundWithTheDestination) {
    const PenModeCase& c = GetParam();
    TestWorld world;
    world.fill(rect(0, 0, 4, 4), c.destination);
    const RGBColor fore = rgb(c.fore);
    RGBForeColor(&fore);
    PenMode(c.mode);
    PaintRect(RectArg{rect(0, 0, 2, 2)});
    EXPECT_PIXEL(world, 1, 1, c.expected) << c.label;
    EXPECT_PIXEL(world, 2, 2, c.destination) << "outside the rectangle";
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, PenModes,
    testing::Values(
        PenModeCase{"patCopy paints the foreground", patCopy, kRed, kBlue, kRed},
        PenModeCase{"patOr black makes black", patOr, kBlack, kRed, kBlack},
        PenModeCase{"patOr a colour over white gives the colour", patOr, kRed, kWhite, kRed},
        PenModeCase{"patOr adds ink: red over green is black", patOr, kRed, kGreen, kBlack},
        PenModeCase{"patXor black inverts", patXor, kBlack, kRed, 0x00FFFF},
        PenModeCase{"patXor white leaves the destination", patXor, kWhite, kRed, kRed},
        PenModeCase{"patBic paints the background colour", patBic, kBlack, kRed, kWhite},
        PenModeCase{"notPatCopy paints the background colour", notPatCopy, kRed, kBlue, kWhite},
        PenModeCase{"a source mode counts as its pattern mode", srcCopy, kGreen, kBlue, kGreen}));

TEST(Drawing, FrameRectDrawsAnOutlineAsWideAsThePen) {
    TestWorld world;
    PenSize(2, 2);
    FrameRect(RectArg{rect(2, 2, 12, 12)});
    EXPECT_PIXEL(world, 2, 2, kBlack);
    EXPECT_PIXEL(world, 3, 3, kBlack);
    EXPECT_PIXEL(world, 4, 4, kWhite);
    EXPECT_PIXEL(world, 10, 10, kBlack);
    EXPECT_PIXEL(world, 11, 11, kBlack);
    EXPECT_PIXEL(world, 12, 12, kWhite);
    EXPECT_EQ(world.count(kBlack), 100 - 36);
}

TEST(Drawing, LineToDrawsThePenAlongTheLineAndMovesIt) {
    TestWorld world;
    MoveTo(0, 5);
    LineTo(9, 5);
    EXPECT_EQ(world.count(kBlack), 10) << "both ends are drawn";
    EXPECT_PIXEL(world, 9, 5, kBlack);
    EXPECT_PIXEL(world, 10, 5, kWhite);
    Point pen{};
    GetPen(&pen);
    EXPECT_EQ(pen.h, 9);
    EXPECT_EQ(pen.v, 5);
}

TEST(Drawing, AWidePenInXorModeInvertsEachPixelItPassesOnce) {
    TestWorld world;
    PenSize(3, 3);
    PenMode(patXor);
    MoveTo(0, 0);
    LineTo(4, 4);
    // Five 3 x 3 squares along the diagonal, each overlapping the last.
    EXPECT_EQ(world.count(kBlack), 9 + 4 * 5);
    EXPECT_PIXEL(world, 6, 6, kBlack);
    EXPECT_PIXEL(world, 0, 2, kBlack);
    EXPECT_PIXEL(world, 0, 3, kWhite);
}

TEST(Drawing, ALineMostlyOutsideThePortDrawsOnlyItsVisiblePart) {
    TestWorld world;
    MoveTo(-30000, 10);
    LineTo(30000, 10);
    EXPECT_EQ(world.count(kBlack), 32);
    MoveTo(-20000, -20000);
    LineTo(20000, 20000);
    EXPECT_PIXEL(world, 5, 5, kBlack);
    EXPECT_PIXEL(world, 31, 31, kBlack);
    EXPECT_EQ(world.count(kBlack), 32 + 31) << "the diagonal crosses the line at (10, 10)";
}

TEST(Drawing, LineDrawsRelativeToThePen) {
    TestWorld world;
    MoveTo(2, 2);
    Line(0, 3);
    Line(2, 0);
    EXPECT_EQ(world.count(kBlack), 4 + 2) << "the corner is shared";
    EXPECT_PIXEL(world, 4, 5, kBlack);
}

TEST(Drawing, PaintRgnAndEraseRgnFillExactlyTheRegion) {
    TestWorld world;
    RgnHandle frame = NewRgn(), hole = NewRgn();
    SetRectRgn(frame, 0, 0, 10, 10);
    SetRectRgn(hole, 3, 3, 7, 7);
    DiffRgn(frame, hole, frame);
    EXPECT_TRUE(RectInRgn(RectArg{rect(0, 0, 4, 4)}, frame));
    EXPECT_FALSE(RectInRgn(RectArg{rect(3, 3, 7, 7)}, frame)) << "the hole is not in it";
    PaintRgn(frame);
    EXPECT_EQ(world.count(kBlack), 100 - 16);
    const RGBColor green = rgb(kGreen);
    RGBBackColor(&green);
    EraseRgn(hole);
    EXPECT_EQ(world.count(kGreen), 16);
    DisposeRgn(frame);
    DisposeRgn(hole);
}

TEST(Drawing, InvertRectInvertsEachPixel) {
    TestWorld world;
    world.fill(rect(0, 0, 2, 4), kRed);
    InvertRect(RectArg{rect(0, 0, 4, 4)});
    EXPECT_PIXEL(world, 0, 0, 0x00FFFF);
    EXPECT_PIXEL(world, 3, 3, kBlack);
}

TEST(Clipping, DrawingStaysInsideTheClipRegion) {
    TestWorld world;
    ClipRect(RectArg{rect(2, 2, 6, 6)});
    PaintRect(RectArg{rect(0, 0, 32, 32)});
    EXPECT_EQ(world.count(kBlack), 16);
    EXPECT_PIXEL(world, 2, 2, kBlack);
    EXPECT_PIXEL(world, 6, 6, kWhite);

    RgnHandle clip = NewRgn();
    GetClip(clip);
    Rect bounds{};
    GetRegionBounds(clip, &bounds);
    EXPECT_TRUE(sameRect(bounds, rect(2, 2, 6, 6))) << "GetClip copies the clip out";

    RgnHandle notch = NewRgn();
    SetRectRgn(notch, 10, 10, 14, 14);
    SetRectRgn(clip, 10, 10, 20, 20);
    DiffRgn(clip, notch, clip);
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(notch);
    const RGBColor red = rgb(kRed);
    RGBForeColor(&red);
    PaintRect(RectArg{rect(0, 0, 32, 32)});
    EXPECT_EQ(world.count(kRed), 100 - 16) << "the port kept its own copy of the clip";
    EXPECT_PIXEL(world, 11, 11, kWhite);
}

TEST(Patterns, BackPixPatKeepsACopyThatEraseRectDraws) {
    TestWorld world;
    PixPatHandle pattern = NewPixPat();
    const RGBColor green = rgb(kGreen);
    MakeRGBPat(pattern, &green);
    BackPixPat(pattern);
    DisposePixPat(pattern);
    EraseRect(RectArg{rect(0, 0, 4, 4)});
    EXPECT_EQ(world.count(kGreen), 16);

    PixPatHandle copy = NewPixPat();
    GetPortBackPixPattern(world.world(), copy);
    EXPECT_EQ((**copy).patType, kRGBPatternType);
    EXPECT_EQ((**copy).rgb.green, 0xFFFF);
    DisposePixPat(copy);
}

TEST(Patterns, AnOldPatternDrawsItsBitsInTheForegroundAndBackgroundColours) {
    TestWorld world;
    const Pattern checker{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    const RGBColor red = rgb(kRed);
    RGBBackColor(&red);
    BackPat(&checker);
    EraseRect(RectArg{rect(0, 0, 8, 8)});
    EXPECT_PIXEL(world, 0, 0, kBlack);
    EXPECT_PIXEL(world, 1, 0, kRed);
    EXPECT_PIXEL(world, 0, 1, kRed);
    EXPECT_EQ(world.count(kBlack), 32);
}

TEST(Patterns, CopyPixPatCopiesTheWholePattern) {
    PixPatHandle source = NewPixPat(), destination = NewPixPat();
    const RGBColor blue = rgb(kBlue);
    MakeRGBPat(source, &blue);
    CopyPixPat(source, destination);
    EXPECT_EQ((**destination).patType, kRGBPatternType);
    EXPECT_EQ((**destination).rgb.blue, 0xFFFF);
    DisposePixPat(source);
    DisposePixPat(destination);
}

TEST(Drawing, CallsWithoutACurrentPortDoNothing) {
    CGrafPtr saved = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&saved, &device);
    SetPort(nullptr);
    PaintRect(RectArg{rect(0, 0, 4, 4)});
    LineTo(5, 5);
    RGBColor color{7, 7, 7};
    GetForeColor(&color);
    EXPECT_EQ(color.red, 0) << "no port reads zeros";
    SetGWorld(saved, device);
}

}  // namespace
