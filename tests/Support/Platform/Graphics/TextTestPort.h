#pragma once
// A white 32-bit offscreen world made the current port for a text test, in Osaka 12, with
// its pixels readable: ink is any pixel that is no longer white.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/Graphics/TextDrawing.h"

class TextTestPort {
public:
    explicit TextTestPort(short width = 400, short height = 48) {
        Rect bounds{.top = 0, .left = 0, .bottom = height, .right = width};
        EXPECT_EQ(NewGWorld(&world_, 32, &bounds, nullptr, nullptr, 0), noErr);
        GetGWorld(&savedPort_, &savedDevice_);
        SetGWorld(world_, nullptr);
        TextFont(kFontIDOsaka);
        TextSize(12);
        width_ = width;
        height_ = height;
    }
    ~TextTestPort() {
        SetGWorld(savedPort_, savedDevice_);
        DisposeGWorld(world_);
    }
    TextTestPort(const TextTestPort&) = delete;
    TextTestPort& operator=(const TextTestPort&) = delete;

    GWorldPtr world() const { return world_; }

    // 0xRRGGBB.
    std::uint32_t pixel(int h, int v) const {
        PixMapHandle pixels = GetGWorldPixMap(world_);
        const char* base = GetPixBaseAddr(pixels);
        int rowBytes = (**pixels).rowBytes & kRowBytesMask;
        return *reinterpret_cast<const std::uint32_t*>(base + v * rowBytes + h * 4) & 0xFFFFFF;
    }
    bool inked(int h, int v) const { return pixel(h, v) != 0xFFFFFF; }

    int inkCount() const {
        int count = 0;
        forEachPixel([&](int h, int v) { count += inked(h, v); });
        return count;
    }
    // -1 when nothing is inked.
    int rightmostInk() const {
        int right = -1;
        forEachPixel([&](int h, int v) {
            if (inked(h, v)) right = std::max(right, h);
        });
        return right;
    }
    int leftmostInk() const {
        int left = width_;
        forEachPixel([&](int h, int v) {
            if (inked(h, v)) left = std::min(left, h);
        });
        return left;
    }

private:
    template <class Visit>
    void forEachPixel(Visit visit) const {
        for (int v = 0; v < height_; ++v) {
            for (int h = 0; h < width_; ++h) visit(h, v);
        }
    }

    GWorldPtr world_ = nullptr;
    CGrafPtr savedPort_ = nullptr;
    GDHandle savedDevice_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Pascal string from bytes.
inline std::string pascal(const std::string& bytes) {
    return std::string(1, static_cast<char>(bytes.size())) + bytes;
}
inline ConstStr255Param asPascal(const std::string& pascalBytes) {
    return reinterpret_cast<ConstStr255Param>(pascalBytes.data());
}
