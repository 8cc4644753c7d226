#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Graphics/TextDrawing.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/TextServices/TextServices.h"
#include "Support/Platform/Graphics/TextTestPort.h"
#include "Support/ShiftJISText.h"

namespace {

constexpr Point kOne{1, 1};

struct StyleRun {
    std::string bytes;
    Ptr text() { return bytes.data(); }
    long length() const { return static_cast<long>(bytes.size()); }
};

short pixelOf(StyleRun& run, long offset, Fixed slop = 0) {
    return CharToPixel(run.text(), run.length(), slop, offset, leftCaret, onlyStyleRun, kOne, kOne);
}

struct Hit {
    short offset;
    Boolean leadingEdge;
    Fixed remaining;
};

Hit hitAt(StyleRun& run, Fixed x, Fixed slop = 0) {
    Hit hit{-1, 2, 12345};
    hit.offset = PixelToChar(run.text(), run.length(), slop, x, &hit.leadingEdge, &hit.remaining,
                             onlyStyleRun, kOne, kOne);
    return hit;
}

// The offsets where the characters of "Aあ1漢ｶz" start.
const std::string kMixed = sjis("Aあ1漢ｶz");
constexpr long kStarts[] = {0, 1, 3, 4, 6, 7, 8};

TEST(TextOffsets, CharToPixelIsTheWidthOfTheTextBefore) {
    TextTestPort port;
    StyleRun run{kMixed};
    for (long offset : kStarts) {
        EXPECT_EQ(pixelOf(run, offset), TextWidth(run.text(), 0, static_cast<short>(offset)))
            << "at offset " << offset;
    }
    EXPECT_EQ(pixelOf(run, 2), pixelOf(run, 1)) << "the second byte of あ stands with its first";
    EXPECT_EQ(pixelOf(run, 99), pixelOf(run, run.length())) << "past the end is the end";
}

TEST(TextOffsets, PixelToCharRoundTripsEveryCharacterBoundary) {
    TextTestPort port;
    StyleRun run{kMixed};
    for (std::size_t i = 0; i + 1 < std::size(kStarts); ++i) {
        long start = kStarts[i];
        long next = kStarts[i + 1];
        Fixed left = (Fixed(pixelOf(run, start)) << 16) + 0x4000;
        Fixed right = (Fixed(pixelOf(run, next)) << 16) - 0x4000;
        Hit leading = hitAt(run, left);
        EXPECT_EQ(leading.offset, start) << "just inside the character at " << start;
        EXPECT_TRUE(leading.leadingEdge) << "at " << start;
        EXPECT_EQ(leading.remaining, -65536) << "inside the text";
        Hit trailing = hitAt(run, right);
        EXPECT_EQ(trailing.offset, next) << "at the right end of the character at " << start;
        EXPECT_FALSE(trailing.leadingEdge) << "at " << start;
    }
}

TEST(TextOffsets, PixelToCharPastTheEndGivesTheEndAndThePixelsLeft) {
    TextTestPort port;
    StyleRun run{kMixed};
    short width = TextWidth(run.text(), 0, static_cast<short>(run.length()));
    Hit hit = hitAt(run, Fixed(width + 7) << 16);
    EXPECT_EQ(hit.offset, run.length());
    EXPECT_FALSE(hit.leadingEdge);
    EXPECT_EQ(hit.remaining, 7 << 16);

    Hit before = hitAt(run, -(5 << 16));
    EXPECT_EQ(before.offset, 0);
    EXPECT_TRUE(before.leadingEdge);
}

TEST(TextOffsets, SlopMovesTheCharactersAfterEachSpace) {
    TextTestPort port;
    StyleRun run{"ab cd ef"};
    Fixed slop = 8 << 16;
    EXPECT_EQ(pixelOf(run, 2, slop), pixelOf(run, 2)) << "up to the first space nothing moves";
    EXPECT_EQ(pixelOf(run, 3, slop), pixelOf(run, 3) + 4) << "after it, half the slop";
    EXPECT_EQ(pixelOf(run, 6, slop), pixelOf(run, 6) + 8);
    Hit hit = hitAt(run, (Fixed(pixelOf(run, 6, slop)) << 16) + 0x4000, slop);
    EXPECT_EQ(hit.offset, 6) << "hits follow the justified positions";
}

TEST(TextOffsets, SlopSkipsTheSpacesThatEndTheLine) {
    TextTestPort port;
    StyleRun run{"ab cd  "};
    Fixed slop = 6 << 16;
    EXPECT_EQ(pixelOf(run, 3, slop), pixelOf(run, 3) + 6) << "the one inner space takes it all";
    short inner =
        CharToPixel(run.text(), run.length(), slop, 3, leftCaret, leftStyleRun, kOne, kOne);
    EXPECT_EQ(inner, pixelOf(run, 3) + 2) << "a run that does not end the line shares with all";
}

// Any bytes at all: broken two-byte characters, a lead byte at the end, controls, bytes
// without a character. Offsets stay on the character boundaries the platform's byte rules
// give, and positions never go backwards.
TEST(TextOffsets, ArbitraryBytesKeepOffsetsOnCharacterBoundaries) {
    TextTestPort port;
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<unsigned char>(seed >> 16);
    };
    for (int round = 0; round < 200; ++round) {
        StyleRun run;
        std::size_t length = next() % 40 + 1;
        for (std::size_t i = 0; i < length; ++i) run.bytes += static_cast<char>(next());
        std::set<long> boundaries;
        for (long i = 0; i < run.length();) {
            boundaries.insert(i);
            auto byte = static_cast<unsigned char>(run.bytes[i]);
            bool lead = shiftjis::isLeadByte(byte);
            i += lead && i + 1 < run.length() ? 2 : 1;
        }
        boundaries.insert(run.length());

        short previous = 0;
        for (long offset = 0; offset <= run.length(); ++offset) {
            short x = pixelOf(run, offset);
            EXPECT_GE(x, previous) << hex(run.bytes) << " at " << offset;
            previous = x;
        }
        EXPECT_EQ(previous, TextWidth(run.text(), 0, static_cast<short>(run.length())))
            << hex(run.bytes);
        for (short x = -2; x <= previous + 2; x += 3) {
            Hit hit = hitAt(run, Fixed(x) << 16);
            EXPECT_TRUE(boundaries.count(hit.offset)) << hex(run.bytes) << " at pixel " << x;
        }
        Fixed left = (previous / 2) << 16;
        SInt32 broken = 1;
        auto count = static_cast<SInt32>(run.length());
        StyledLineBreak(run.text(), count, 0, count, 0, &left, &broken);
        EXPECT_TRUE(boundaries.count(broken) && broken > 0)
            << hex(run.bytes) << " breaks at " << broken;
    }
}

}  // namespace
