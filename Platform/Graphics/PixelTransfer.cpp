// Transfer modes on opaque direct pixels.

#include "Platform/Graphics/PixelTransfer.h"

namespace qvplat {

namespace {

constexpr Pixel kOpaque = 0xFF000000;
constexpr Pixel kColorBits = 0x00FFFFFF;

Pixel combineInk(short operation, Pixel source, Pixel destination, Pixel background) {
    switch (operation) {
        case srcOr:
            return (destination & source) | kOpaque;
        case srcXor:
            return (destination ^ (~source & kColorBits)) | kOpaque;
        case srcBic:
            return (source & kColorBits) == kColorBits ? destination : background;
        default:
            return source | kOpaque;
    }
}

}  // namespace

Pixel pixelFromColor(const RGBColor& color) {
    return kOpaque | (Pixel{color.red} >> 8) << 16 | (Pixel{color.green} >> 8) << 8 |
           Pixel{color.blue} >> 8;
}

Pixel overWhite(Pixel pixel) {
    const Pixel alpha = pixel >> 24;
    if (alpha == 0xFF) return pixel;
    auto channel = [&](int shift) {
        return ((pixel >> shift) & 0xFF) + (0xFF - alpha);  // premultiplied, plus white's share
    };
    return kOpaque | channel(16) << 16 | channel(8) << 8 | channel(0);
}

bool isSourceMode(short mode) {
    return (mode >= srcCopy && mode <= notSrcBic) || mode == transparent;
}

bool isPatternMode(short mode) { return mode >= patCopy && mode <= notPatBic; }

Pixel transferSource(short mode, Pixel source, Pixel destination, Pixel background) {
    if (mode == transparent)
        return (source | kOpaque) == (background | kOpaque) ? destination : source | kOpaque;
    if (mode >= notSrcCopy) source = ~source & kColorBits;
    return combineInk(static_cast<short>(mode & 3), source, destination, background);
}

Pixel transferPattern(short mode, bool bitSet, Pixel foreground, Pixel background,
                      Pixel destination) {
    if (mode >= notPatCopy) bitSet = !bitSet;
    const short operation = static_cast<short>(mode & 3);
    if (operation == srcCopy) return bitSet ? foreground : background;
    // The other pattern modes leave the destination where the pattern is clear.
    return bitSet ? combineInk(operation, foreground, destination, background) : destination;
}

}  // namespace qvplat
