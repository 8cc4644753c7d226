// CopyBits: a pictogram cell of a sheet copied with srcOr into a smaller square, the transfer
// modes, the destination's clip and the mask, overlapping copies, and refused arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Platform/Graphics/QuickDraw.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Graphics/QuickDrawExpectedImage.h"
#include "Support/Platform/Graphics/QuickDrawTestWorld.h"

namespace {

using namespace qdtest;

// A sheet of 8 x 2 cells at a pitch of 17, every cell black except cell 9 (top 18, left 18):
// its top-left 7 x 7 quadrant red, its bottom-right one blue, the rest white.
class Sheet {
public:
    Sheet() : world_(rect(0, 0, 136, 34), false) {
        for (int i = 0; i < 16; ++i) {
            const short left = static_cast<short>(17 * (i % 8) + 1);
            const short top = static_cast<short>(17 * (i / 8) + 1);
            world_.fill(rect(left, top, left + 15, top + 15), i == 9 ? kWhite : kBlack);
        }
        world_.fill(rect(18, 18, 25, 25), kRed);
        world_.fill(rect(26, 26, 33, 33), kBlue);
    }
    const BitMap* bits() const { return world_.bits(); }
    static constexpr Rect kCell = {.top = 18, .left = 18, .bottom = 33, .right = 33};

private:
    TestWorld world_;
};

TEST(CopyBits, ACellScaledWithSrcOrKeepsItsColoursAndLeavesTheDestinationUnderWhite) {
    Sheet sheet;
    TestWorld destination;
    destination.fill(rect(16, 0, 32, 6), kGreen);  // under the cell's white top-right
    const Rect target = rect(10, 0, 22, 12);       // 12 x 12 from 15 x 15
    CopyBits(sheet.bits(), destination.bits(), &Sheet::kCell, &target, srcOr, nullptr);
    EXPECT_EQ(QDError(), noErr);

    EXPECT_PIXEL(destination, 10, 0, kRed) << "the corner takes nothing from the black neighbours";
    EXPECT_PIXEL(destination, 12, 2, kRed);
    EXPECT_PIXEL(destination, 19, 2, kGreen) << "white source leaves the destination";
    EXPECT_PIXEL(destination, 19, 9, kBlue);
    EXPECT_PIXEL(destination, 21, 11, kBlue);
    EXPECT_PIXEL(destination, 12, 9, kWhite);
    EXPECT_PIXEL(destination, 9, 5, kWhite) << "left of the target";
    EXPECT_PIXEL(destination, 22, 5, kGreen) << "right of the target";
    EXPECT_PIXEL(destination, 15, 12, kWhite) << "below the target";
    EXPECT_EQ(destination.count(kBlack), 0) << "no neighbouring cell bled in";
}

// A pictogram-like cell: a frame, a diagonal, a red centre and a blue dot, drawn with srcOr at
// its own size, reduced to 12 x 12 and enlarged to 30 x 30 on a pale yellow ground.
TEST(CopyBits, AScaledCellLooksLikeTheCell) {
    TestWorld sheet(rect(0, 0, 17, 17), false);
    sheet.makeCurrent();
    FrameRect(RectArg{rect(1, 1, 16, 16)});
    MoveTo(1, 15);
    LineTo(15, 1);
    sheet.fill(rect(6, 6, 11, 11), kRed);
    sheet.fill(rect(3, 11, 5, 13), kBlue);
    const Rect cell = rect(1, 1, 16, 16);

    TestWorld destination(rect(0, 0, 64, 34));
    destination.fill(rect(0, 0, 64, 34), 0xFFFFC0);
    for (const Rect& target : {rect(2, 2, 17, 17), rect(20, 2, 32, 14), rect(34, 2, 64, 32)}) {
        CopyBits(sheet.bits(), destination.bits(), &cell, &target, srcOr, nullptr);
    }
    EXPECT_TRUE(qdtest::matchesExpectedImage(destination.world(), "copybits-scaled-cell"));
}

TEST(CopyBits, SameSizeSrcCopyCopiesEveryPixelExactly) {
    Sheet sheet;
    TestWorld destination;
    const Rect target = rect(1, 1, 16, 16);
    CopyBits(sheet.bits(), destination.bits(), &Sheet::kCell, &target, srcCopy, nullptr);
    EXPECT_EQ(destination.count(kRed), 49);
    EXPECT_EQ(destination.count(kBlue), 49);
    EXPECT_PIXEL(destination, 7, 7, kRed);
    EXPECT_PIXEL(destination, 8, 8, kWhite);
    EXPECT_PIXEL(destination, 9, 9, kBlue);
}

TEST(CopyBits, SrcOrLeavesTheDestinationUnderFullyTransparentSourcePixels) {
    TestWorld source(rect(0, 0, 2, 1), false), destination;
    source.fill(rect(0, 0, 2, 1), kRed);
    // Pixels written through the base address may carry any alpha; a clear one is no ink.
    auto* first = reinterpret_cast<std::uint32_t*>(GetPixBaseAddr(GetGWorldPixMap(source.world())));
    first[0] = 0x00000000;
    destination.fill(rect(0, 0, 2, 1), kGreen);
    const Rect all = rect(0, 0, 2, 1);
    CopyBits(source.bits(), destination.bits(), &all, &all, srcOr, nullptr);
    EXPECT_PIXEL(destination, 0, 0, kGreen);
    EXPECT_PIXEL(destination, 1, 0, kBlack) << "red ink over green";
}

struct ModeCase {
    const char* label;
    short mode;
    std::uint32_t source;
    std::uint32_t destination;
    std::uint32_t expected;
};

using qvtest::PrintTo;

class CopyBitsMode : public testing::TestWithParam<ModeCase> {};

TEST_P(CopyBitsMode, CombinesSourceAndDestination) {
    const ModeCase& c = GetParam();
    TestWorld source(rect(0, 0, 4, 4), false), destination;
    source.fill(rect(0, 0, 4, 4), c.source);
    destination.fill(rect(0, 0, 4, 4), c.destination);
    const Rect all = rect(0, 0, 4, 4);
    CopyBits(source.bits(), destination.bits(), &all, &all, c.mode, nullptr);
    EXPECT_PIXEL(destination, 2, 2, c.expected) << c.label;
}

// The destination's background colour is white.
INSTANTIATE_TEST_SUITE_P(
    CopyBits, CopyBitsMode,
    testing::Values(ModeCase{"srcCopy replaces", srcCopy, kRed, kBlue, kRed},
                    ModeCase{"srcOr black makes black", srcOr, kBlack, kRed, kBlack},
                    ModeCase{"srcOr white leaves the destination", srcOr, kWhite, kBlue, kBlue},
                    ModeCase{"srcXor black inverts", srcXor, kBlack, kRed, 0x00FFFF},
                    ModeCase{"srcXor white leaves the destination", srcXor, kWhite, kRed, kRed},
                    ModeCase{"srcBic black clears to the background", srcBic, kBlack, kRed, kWhite},
                    ModeCase{"srcBic white leaves the destination", srcBic, kWhite, kRed, kRed},
                    ModeCase{"transparent skips the background colour", transparent, kWhite, kBlue,
                             kBlue},
                    ModeCase{"transparent copies any other colour", transparent, kRed, kBlue, kRed},
                    ModeCase{"notSrcCopy copies the inverse", notSrcCopy, kRed, kBlue, 0x00FFFF},
                    ModeCase{"ditherCopy's bit is ignored", srcCopy | 64, kGreen, kBlue, kGreen}));

TEST(CopyBits, TheDestinationClipAndTheMaskLimitTheCopy) {
    TestWorld source(rect(0, 0, 8, 8), false), destination;
    source.fill(rect(0, 0, 8, 8), kRed);
    destination.makeCurrent();
    ClipRect(RectArg{rect(0, 0, 4, 8)});
    const Rect all = rect(0, 0, 8, 8);
    CopyBits(source.bits(), destination.bits(), &all, &all, srcCopy, nullptr);
    EXPECT_EQ(destination.count(kRed), 32) << "only the clipped left half";

    ClipRect(RectArg{rect(0, 0, 32, 32)});
    source.fill(rect(0, 0, 8, 8), kBlue);
    RgnHandle mask = NewRgn();
    SetRectRgn(mask, 6, 6, 20, 20);
    CopyBits(source.bits(), destination.bits(), &all, &all, srcCopy, mask);
    DisposeRgn(mask);
    EXPECT_EQ(destination.count(kBlue), 4) << "only where the mask meets the rectangle";
    EXPECT_PIXEL(destination, 7, 7, kBlue);
}

TEST(CopyBits, SourceOutsideItsPortCountsAsWhite) {
    TestWorld source(rect(0, 0, 4, 4), false), destination;
    source.fill(rect(0, 0, 4, 4), kRed);
    destination.fill(rect(0, 0, 32, 32), kBlue);
    // The left half of the source rectangle is inside the port, the right half far outside.
    const Rect from = rect(2, 0, 30002, 4), to = rect(0, 0, 4, 4);
    CopyBits(source.bits(), destination.bits(), &from, &to, srcCopy, nullptr);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_PIXEL(destination, 0, 0, kWhite) << "sampled far outside the source port";
    EXPECT_PIXEL(destination, 3, 3, kWhite);
    EXPECT_PIXEL(destination, 4, 0, kBlue) << "outside the destination rectangle";
}

TEST(CopyBits, AnOverlappingCopyInOnePortReadsTheSourceAsItWas) {
    TestWorld world;
    for (short h = 0; h < 8; ++h) world.fill(rect(h, 0, h + 1, 1), h % 2 ? kRed : kBlue);
    const Rect from = rect(0, 0, 8, 1), to = rect(1, 0, 9, 1);
    CopyBits(world.bits(), world.bits(), &from, &to, srcCopy, nullptr);
    EXPECT_PIXEL(world, 0, 0, kBlue);
    EXPECT_PIXEL(world, 1, 0, kBlue);
    EXPECT_PIXEL(world, 2, 0, kRed);
    EXPECT_PIXEL(world, 8, 0, kRed);
}

TEST(CopyBits, UnknownBitMapsModesAndMasksAreRefusedAndDrawNothing) {
    TestWorld source(rect(0, 0, 4, 4), false), destination;
    source.fill(rect(0, 0, 4, 4), kRed);
    const Rect all = rect(0, 0, 4, 4);
    char pixels[64] = {};
    const BitMap foreign{.baseAddr = pixels, .rowBytes = 16, .bounds = all};
    CopyBits(&foreign, destination.bits(), &all, &all, srcCopy, nullptr);
    EXPECT_EQ(QDError(), paramErr);
    CopyBits(source.bits(), destination.bits(), &all, &all, patCopy, nullptr);
    EXPECT_EQ(QDError(), paramErr) << "a pattern mode is not a transfer mode for bits";
    MacRegion* none = nullptr;
    CopyBits(source.bits(), destination.bits(), &all, &all, srcCopy, &none);
    EXPECT_EQ(QDError(), paramErr);
    EXPECT_EQ(destination.count(kRed), 0);
}

}  // namespace
