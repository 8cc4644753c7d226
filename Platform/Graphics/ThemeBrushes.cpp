#include <algorithm>
#include <iterator>

#include "Platform/Graphics/Appearance.h"

namespace {

struct BrushColour {
    ThemeBrush brush;
    RGBColor colour;
};

constexpr RGBColor grey(UInt16 level) { return RGBColor{level, level, level}; }

// A light, flat appearance: greys for dialogs and drawers, white for documents, a clear blue
// for the selection.
constexpr BrushColour kBrushes[] = {
    {kThemeBrushSecondaryHighlightColor, grey(0xD4D4)},
    {kThemeBrushPrimaryHighlightColor, RGBColor{0x3838, 0x7575, 0xD7D7}},
    {kThemeBrushWhite, grey(0xFFFF)},
    {kThemeBrushBlack, grey(0x0000)},
    {kThemeBrushDialogBackgroundActive, grey(0xECEC)},
    {kThemeBrushDialogBackgroundInactive, grey(0xF5F5)},
    {kThemeBrushAlertBackgroundActive, grey(0xECEC)},
    {kThemeBrushAlertBackgroundInactive, grey(0xF5F5)},
    {kThemeBrushModelessDialogBackgroundActive, grey(0xECEC)},
    {kThemeBrushModelessDialogBackgroundInactive, grey(0xF5F5)},
    {kThemeBrushDocumentWindowBackground, grey(0xFFFF)},
    {kThemeBrushDrawerBackground, grey(0xE3E3)},
};

// Black or white by the colour's luminance (Rec. 601 weights).
RGBColor blackOrWhite(RGBColor colour) {
    double luminance = 0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue;
    return grey(luminance >= 0x8000 ? 0xFFFF : 0x0000);
}

}  // namespace

OSStatus GetThemeBrushAsColor(ThemeBrush brush, SInt16 depth, Boolean, RGBColor* color) {
    if (!color) return paramErr;
    const auto* found =
        std::find_if(std::begin(kBrushes), std::end(kBrushes),
                     [&](const BrushColour& entry) { return entry.brush == brush; });
    if (found == std::end(kBrushes)) return paramErr;
    *color = depth == 1 ? blackOrWhite(found->colour) : found->colour;
    return noErr;
}

OSStatus SetThemeBackground(ThemeBrush brush, SInt16 depth, Boolean isColorDevice) {
    RGBColor colour;
    OSStatus status = GetThemeBrushAsColor(brush, depth, isColorDevice, &colour);
    if (status != noErr) return status;
    PixPatHandle pattern = NewPixPat();
    if (!pattern) return memFullErr;
    MakeRGBPat(pattern, &colour);
    BackPixPat(pattern);
    DisposePixPat(pattern);
    return noErr;
}
