#include <pango/pango.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "Platform/Graphics/ATSUILine.h"

using qvplat::ATSUILine;

namespace {

// Pango units (1/1024) to Fixed (1/65536).
Fixed toFixed(int units) { return static_cast<Fixed>(units * (65536 / PANGO_SCALE)); }

short coordinate(double value) {
    return static_cast<short>(std::clamp(value, double(SHRT_MIN), double(SHRT_MAX)));
}

// Cairo puts each glyph on a whole pixel, up to half a pixel from its exact place: the
// rectangle takes that in and goes outward to whole units, so that it holds every pixel the
// glyphs ink.
constexpr double kGlyphPlacement = 0.5;

Rect inkRect(const PangoRectangle& ink, double x, double y) {
    if (ink.width <= 0 || ink.height <= 0) {
        short h = coordinate(std::lround(x));
        short v = coordinate(std::lround(y));
        return Rect{.top = v, .left = h, .bottom = v, .right = h};
    }
    double scale = PANGO_SCALE;
    double slack = kGlyphPlacement;
    return Rect{.top = coordinate(std::floor(y + ink.y / scale - slack)),
                .left = coordinate(std::floor(x + ink.x / scale - slack)),
                .bottom = coordinate(std::ceil(y + (ink.y + ink.height) / scale + slack)),
                .right = coordinate(std::ceil(x + (ink.x + ink.width) / scale + slack))};
}

}  // namespace

OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* outRect) {
    const OpaqueATSUTextLayout* record = qvplat::layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    if (!outRect) return paramErr;
    std::optional<qvplat::TextRange> range = record->resolve(start, length);
    if (!range) return kATSUInvalidTextRangeErr;
    ATSUILine line(*record, *range);
    PangoRectangle ink;
    pango_layout_line_get_extents(line.line(), &ink, nullptr);
    *outRect = inkRect(ink, x / 65536.0, y / 65536.0);
    return noErr;
}

OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout layout, UniCharArrayOffset start,
                                  UniCharCount length, ATSUTextMeasurement* textBefore,
                                  ATSUTextMeasurement* textAfter, ATSUTextMeasurement* ascent,
                                  ATSUTextMeasurement* descent) {
    const OpaqueATSUTextLayout* record = qvplat::layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    std::optional<qvplat::TextRange> range = record->resolve(start, length);
    if (!range) return kATSUInvalidTextRangeErr;
    ATSUILine line(*record, *range);
    PangoRectangle logical;
    pango_layout_line_get_extents(line.line(), nullptr, &logical);
    if (textBefore) *textBefore = toFixed(logical.x);
    if (textAfter) *textAfter = toFixed(logical.x + logical.width);
    if (ascent) *ascent = toFixed(-logical.y);
    if (descent) *descent = toFixed(logical.y + logical.height);
    return noErr;
}
