#pragma once
// The record behind PixPatHandle and the colour a pattern gives a pixel. Private to
// Platform/.

#include <optional>
#include <type_traits>

#include "Platform/Graphics/PixelTransfer.h"
#include "Platform/Graphics/QuickDraw.h"

namespace qvplat {

// The handle's master pointer lives with the record.
struct PixPatBlock {
    PixPat* master;
    PixPat pattern;
};
// DisposePixPat finds the block from the handle, the address of its first member.
static_assert(std::is_standard_layout_v<PixPatBlock>);

// Whether the pattern is drawn in the foreground colour at local (h, v), and that colour.
struct PatternSample {
    bool bitSet;
    Pixel color;
};
PatternSample samplePattern(const PixPat& pattern, int h, int v, Pixel foreground,
                            Pixel background);
// The one colour a pattern draws everywhere, or nothing when its pixels differ.
std::optional<Pixel> solidColor(const PixPat& pattern, Pixel foreground, Pixel background);

}  // namespace qvplat
