#include "Platform/Graphics/ATSUILine.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace qvplat {
namespace {

// Positions as Core Graphics keeps them, in fractions of a unit: unhinted metrics, one
// pixel to a point. The font map is the one QuickDraw text uses.
PangoContext* atsuiContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(made, 72);
        pango_context_set_language(made, pango_language_from_string("ja"));
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

bool isHighSurrogate(UniChar unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(UniChar unit) { return unit >= 0xDC00 && unit < 0xE000; }

void appendUTF8(std::string& out, char32_t c) {
    char bytes[6];
    int length = g_unichar_to_utf8(static_cast<gunichar>(c), bytes);
    out.append(bytes, static_cast<std::size_t>(length));
}

void addFont(PangoAttrList* attributes, const OpaqueATSUStyle* style, int start, int end) {
    PangoFontDescription* description = styleFontDescription(style);
    PangoAttribute* font = pango_attr_font_desc_new(description);
    pango_font_description_free(description);
    font->start_index = static_cast<guint>(start);
    font->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attributes, font);
}

}  // namespace

ATSUILine::ATSUILine(const OpaqueATSUTextLayout& layout, TextRange range)
    : layout_(pango_layout_new(atsuiContext())) {
    std::string text;
    const UniChar* units = layout.text();
    for (UniCharArrayOffset i = range.start; i < range.end;) {
        const OpaqueATSUStyle* style = layout.styleAt(i);
        if (styleStarts_.empty() || styleStarts_.back().second != style)
            styleStarts_.emplace_back(static_cast<int>(text.size()), style);
        char32_t c = units[i++];
        if (isHighSurrogate(static_cast<UniChar>(c)) && i < range.end && isLowSurrogate(units[i]))
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i++] - 0xDC00);
        else if (isHighSurrogate(static_cast<UniChar>(c)) ||
                 isLowSurrogate(static_cast<UniChar>(c)))
            c = 0xFFFD;
        appendUTF8(text, c);
    }
    // An empty line still has the height of the style it would be written in.
    PangoFontDescription* base = styleFontDescription(layout.styleAt(range.start));
    pango_layout_set_font_description(layout_, base);
    pango_font_description_free(base);
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
    PangoAttrList* attributes = pango_attr_list_new();
    for (std::size_t s = 0; s < styleStarts_.size(); ++s) {
        int end =
            s + 1 < styleStarts_.size() ? styleStarts_[s + 1].first : static_cast<int>(text.size());
        addFont(attributes, styleStarts_[s].second, styleStarts_[s].first, end);
    }
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
}

ATSUILine::~ATSUILine() { g_object_unref(layout_); }

PangoLayoutLine* ATSUILine::line() const { return pango_layout_get_line_readonly(layout_, 0); }

const OpaqueATSUStyle* ATSUILine::styleOf(const PangoGlyphItem& run) const {
    auto after =
        std::upper_bound(styleStarts_.begin(), styleStarts_.end(), run.item->offset,
                         [](int offset, const std::pair<int, const OpaqueATSUStyle*>& start) {
                             return offset < start.first;
                         });
    return after == styleStarts_.begin() ? nullptr : std::prev(after)->second;
}

}  // namespace qvplat
