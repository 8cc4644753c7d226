#pragma once
// A 32-bit offscreen world made current for one test, white at first, with its pixels read
// back as 0xRRGGBB through the public pixel map calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "Platform/Graphics/QuickDraw.h"

namespace qdtest {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kBlue = 0x0000FF;

inline RGBColor rgb(std::uint32_t color) {
    auto wide = [](std::uint32_t c) { return static_cast<UInt16>((c & 0xFF) * 257); };
    return RGBColor{wide(color >> 16), wide(color >> 8), wide(color)};
}

inline Rect rect(short left, short top, short right, short bottom) {
    return Rect{.top = top, .left = left, .bottom = bottom, .right = right};
}

// A rectangle passed where a call takes a pointer: PaintRect(RectArg{rect(0, 0, 4, 4)}).
struct RectArg {
    Rect r;
    operator const Rect*() const { return &r; }
};

class TestWorld {
public:
    explicit TestWorld(Rect bounds = rect(0, 0, 32, 32), bool makeCurrent = true)
        : bounds_(bounds) {
        EXPECT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort_, &savedDevice_);
        if (makeCurrent) SetGWorld(world_, nullptr);
    }
    ~TestWorld() {
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    GWorldPtr world() const { return world_; }
    const BitMap* bits() const { return GetPortBitMapForCopyBits(world_); }
    void makeCurrent() const { SetGWorld(world_, nullptr); }

    // At (h, v) in the world's coordinates.
    std::uint32_t pixel(int h, int v) const {
        PixMapHandle pixels = GetGWorldPixMap(world_);
        const char* base = GetPixBaseAddr(pixels);
        const int rowBytes = (**pixels).rowBytes & kRowBytesMask;
        const auto offset = (v - bounds_.top) * rowBytes + (h - bounds_.left) * 4;
        return *reinterpret_cast<const std::uint32_t*>(base + offset) & 0xFFFFFF;
    }
    int count(std::uint32_t color) const {
        int n = 0;
        for (int v = bounds_.top; v < bounds_.bottom; ++v) {
            for (int h = bounds_.left; h < bounds_.right; ++h) n += pixel(h, v) == color;
        }
        return n;
    }
    // Paints r in the colour with patCopy, leaving the port's colour and pen as they were.
    void fill(const Rect& r, std::uint32_t color) const {
        CGrafPtr saved = nullptr;
        QDSwapPort(world_, &saved);
        RGBColor oldFore{};
        GetForeColor(&oldFore);
        const SInt32 oldMode = GetPortPenMode(world_);
        const RGBColor fore = rgb(color);
        RGBForeColor(&fore);
        PenMode(patCopy);
        PaintRect(&r);
        RGBForeColor(&oldFore);
        PenMode(static_cast<short>(oldMode));
        SetPort(saved);
    }

private:
    Rect bounds_;
    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
};

// A 0xRRGGBB colour as text, so a failing pixel check shows the colours.
inline std::string colourHex(std::uint32_t color) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", color);
    return text;
}

}  // namespace qdtest

#define EXPECT_PIXEL(world, h, v, color)                                        \
    EXPECT_EQ(qdtest::colourHex((world).pixel(h, v)), qdtest::colourHex(color)) \
        << "at (" << (h) << ", " << (v) << ")"
