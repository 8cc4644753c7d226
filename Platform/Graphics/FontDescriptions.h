#pragma once
// The fonts a port's text state (font number, face, size) draws with: Pango font
// descriptions, cached per text state, and the font's QuickDraw metrics. Private to
// Platform/.

#include <tuple>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace qvplat {

// A port's text size of 0 (or less) means this size.
inline constexpr SInt16 kDefaultTextSize = 12;

struct TextStyle {
    FMFontFamily font = systemFont;
    Style face = normal;
    SInt16 size = kDefaultTextSize;

    bool operator<(const TextStyle& other) const {
        return std::tie(font, face, size) < std::tie(other.font, other.face, other.size);
    }
};

// The current port's text state, or the defaults without a port.
TextStyle currentTextStyle();
TextStyle portTextStyle(CGrafPtr port);

// The context all text is laid out in: Japanese, one pixel to a point, and metrics hinted to
// whole pixels, so that the advances of a text add up to its width as bitmap text does.
PangoContext* textContext();

// Two-byte characters draw with `wide`, one-byte ones with `narrow`. Bold and italic are
// the descriptions' weight and style; underline, condense and extend are the layout's.
struct FontDescriptions {
    PangoFontDescription* wide;
    PangoFontDescription* narrow;
};
const FontDescriptions& fontDescriptions(const TextStyle& style);

// Whole pixels: the ascent, descent and extra line spacing of the wide font, the family's
// own (for Osaka the Japanese font, whose lines Latin letters fit in), and the advance of
// the widest character of Mac Japanese text.
FontInfo fontMetrics(const TextStyle& style);

}  // namespace qvplat
