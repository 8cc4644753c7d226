#pragma once
// How a transfer mode combines a source or pattern colour with a destination pixel. Pixels
// are opaque 0xFFRRGGBB words. On direct pixels white is all ones, so the boolean modes work
// on the complement ("ink"): srcOr adds the source's ink (a white source leaves the
// destination, black makes it black, a colour over white stays that colour), srcXor inverts
// where the source has ink, srcBic paints the background colour where it has ink. Private to
// Platform/.

#include <cstdint>

#include "Platform/Graphics/QuickDraw.h"

namespace qvplat {

using Pixel = std::uint32_t;

Pixel pixelFromColor(const RGBColor& color);
// A premultiplied ARGB pixel as seen over white.
Pixel overWhite(Pixel pixel);

// The result of a source mode (srcCopy to notSrcBic, transparent); `background` is the
// destination port's background colour.
Pixel transferSource(short mode, Pixel source, Pixel destination, Pixel background);
// The result of a pattern mode (patCopy to notPatBic) for a pattern bit, drawn in the
// foreground colour where set and the background colour where clear.
Pixel transferPattern(short mode, bool bitSet, Pixel foreground, Pixel background,
                      Pixel destination);
bool isSourceMode(short mode);
bool isPatternMode(short mode);

}  // namespace qvplat
