// Pixel patterns: old one-bit patterns in the port's colours, or one solid colour. A port keeps
// its own copy of its background pattern.

#include "Platform/Graphics/PixelPattern.h"

#include <algorithm>
#include <iterator>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/QDStatus.h"

namespace qvplat {

PatternSample samplePattern(const PixPat& pattern, int h, int v, Pixel foreground,
                            Pixel background) {
    if (pattern.patType == kRGBPatternType) return {true, pixelFromColor(pattern.rgb)};
    const bool bitSet = (pattern.pat1Data.pat[v & 7] >> (7 - (h & 7))) & 1;
    return {bitSet, bitSet ? foreground : background};
}

std::optional<Pixel> solidColor(const PixPat& pattern, Pixel foreground, Pixel background) {
    if (pattern.patType == kRGBPatternType) return pixelFromColor(pattern.rgb);
    const auto& rows = pattern.pat1Data.pat;
    if (std::all_of(std::begin(rows), std::end(rows), [](UInt8 row) { return row == 0; })) {
        return background;
    }
    if (std::all_of(std::begin(rows), std::end(rows), [](UInt8 row) { return row == 0xFF; })) {
        return foreground;
    }
    return std::nullopt;
}

}  // namespace qvplat

PixPatHandle NewPixPat() {
    auto* block = new qvplat::PixPatBlock{};
    block->master = &block->pattern;
    block->pattern.patType = kOldPatternType;
    // All bits set: the foreground colour, as a new pen pattern draws.
    for (UInt8& row : block->pattern.pat1Data.pat) row = 0xFF;
    qvplat::setQDError(noErr);
    return &block->master;
}

void DisposePixPat(PixPatHandle pp) {
    if (pp) delete reinterpret_cast<qvplat::PixPatBlock*>(pp);
}

void CopyPixPat(PixPatHandle srcPP, PixPatHandle dstPP) {
    if (srcPP && *srcPP && dstPP && *dstPP) **dstPP = **srcPP;
}

void MakeRGBPat(PixPatHandle pp, const RGBColor* myColor) {
    if (!pp || !*pp || !myColor) return;
    (*pp)->patType = kRGBPatternType;
    (*pp)->rgb = *myColor;
    for (UInt8& row : (*pp)->pat1Data.pat) row = 0xFF;
}

void BackPixPat(PixPatHandle pp) {
    CGrafPort* port = qvplat::currentPort();
    if (port && pp && *pp) port->backPattern = **pp;
}

void BackPat(const Pattern* pat) {
    CGrafPort* port = qvplat::currentPort();
    if (!port || !pat) return;
    port->backPattern = PixPat{.patType = kOldPatternType, .pat1Data = *pat, .rgb = {}};
}

PixPatHandle GetPortBackPixPattern(CGrafPtr port, PixPatHandle backPattern) {
    if (port && backPattern && *backPattern) **backPattern = port->backPattern;
    return backPattern;
}
