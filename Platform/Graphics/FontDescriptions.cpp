#include "Platform/Graphics/FontDescriptions.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string>

#include "Platform/Graphics/FontFamilies.h"
#include "Platform/Graphics/PortTextLayout.h"

namespace qvplat {
namespace {

PangoFontDescription* describe(const std::string& families, const TextStyle& style) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, families.c_str());
    pango_font_description_set_absolute_size(description, style.size * double(PANGO_SCALE));
    pango_font_description_set_weight(description,
                                      style.face & bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     style.face & italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

TextStyle normalised(TextStyle style) {
    if (style.size <= 0) style.size = kDefaultTextSize;
    return style;
}

cairo_font_extents_t extentsOf(PangoFontDescription* description) {
    cairo_font_extents_t extents{};
    PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(textContext()),
                                               textContext(), description);
    if (!font) return extents;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (scaled) cairo_scaled_font_extents(scaled, &extents);
    g_object_unref(font);
    return extents;
}

short wholePixels(double value) { return static_cast<short>(std::lround(value)); }

// The widest character Mac Japanese text can hold: a printable ASCII character or a
// full-width one. The fonts' own largest advances come from glyphs no such text reaches.
short widestCharacter(const TextStyle& style) {
    std::string probe;
    for (char c = ' '; c < 0x7F; ++c) probe += c;
    probe += "\x8A\xBF";  // a kanji, as wide as every full-width character
    std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(probe.data()), probe.size());
    PortTextLayout layout(bytes, style);
    int widest = 0;
    for (std::size_t c = 0; c < layout.characterCount(); ++c) {
        widest = std::max(widest, layout.caret(c + 1) - layout.caret(c));
    }
    return static_cast<short>(widest);
}

}  // namespace

TextStyle portTextStyle(CGrafPtr port) {
    if (!port) return TextStyle{};
    return normalised(TextStyle{.font = GetPortTextFont(port),
                                .face = GetPortTextFace(port),
                                .size = GetPortTextSize(port)});
}

TextStyle currentTextStyle() { return portTextStyle(GetQDGlobalsThePort()); }

PangoContext* textContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(made, 72);
        pango_context_set_language(made, pango_language_from_string("ja"));
        pango_context_set_round_glyph_positions(made, TRUE);
        return made;
    }();
    return context;
}

const FontDescriptions& fontDescriptions(const TextStyle& style) {
    static std::map<TextStyle, FontDescriptions> cache;
    TextStyle key = normalised(style);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const FontFamily& family = drawingFamily(key.font);
    FontDescriptions made{.wide = describe(family.wideFamilies, key),
                          .narrow = describe(family.narrowFamilies, key)};
    return cache.emplace(key, made).first->second;
}

FontInfo fontMetrics(const TextStyle& style) {
    static std::map<TextStyle, FontInfo> cache;
    TextStyle key = normalised(style);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const FontDescriptions& fonts = fontDescriptions(key);
    cairo_font_extents_t wide = extentsOf(fonts.wide);
    FontInfo info{.ascent = wholePixels(wide.ascent),
                  .descent = wholePixels(wide.descent),
                  .widMax = widestCharacter(key),
                  .leading = wholePixels(std::max(0.0, wide.height - wide.ascent - wide.descent))};
    return cache.emplace(key, info).first->second;
}

}  // namespace qvplat
