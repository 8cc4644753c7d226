#include "Platform/Graphics/PortTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "Platform/TextServices/ScriptText.h"

namespace qvplat {
namespace {

constexpr char32_t kZeroWidthSpace = 0x200B;
constexpr char32_t kIdeographicSpace = 0x3000;

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool isPrivateUse(char16_t c) { return c >= 0xE000 && c <= 0xF8FF; }
bool isHalfWidthKana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

// What the layout holds in a character's place.
char32_t shown(char16_t c, bool wide) {
    if (isControl(c)) return kZeroWidthSpace;
    if (isPrivateUse(c)) return wide ? kIdeographicSpace : U' ';
    return c;
}

void appendUTF8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void addAttribute(PangoAttrList* list, PangoAttribute* attribute, int start, int end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// The layout's UTF-8 text, the index of each character in it, and the stretches of it that
// take the narrow font.
struct ShownText {
    std::string utf8;
    std::vector<int> indexes;
    std::vector<std::pair<int, int>> narrowRuns;

    int length() const { return static_cast<int>(utf8.size()); }
};

// Half-width kana take the wide font that has them, not the narrow one: within a run Pango
// gives a space the font of the character before it, and a space must be as wide wherever
// it stands.
ShownText showText(const ScriptText& text) {
    ShownText shownText;
    int narrowStart = -1;
    for (std::size_t c = 0; c < text.units.size(); ++c) {
        int start = shownText.length();
        shownText.indexes.push_back(start);
        bool wide = text.byteOffsets[c + 1] - text.byteOffsets[c] == 2;
        bool narrow = !wide && !isHalfWidthKana(text.units[c]);
        if (!narrow && narrowStart >= 0) {
            shownText.narrowRuns.emplace_back(narrowStart, start);
            narrowStart = -1;
        } else if (narrow && narrowStart < 0) {
            narrowStart = start;
        }
        appendUTF8(shownText.utf8, shown(text.units[c], wide));
    }
    if (narrowStart >= 0) shownText.narrowRuns.emplace_back(narrowStart, shownText.length());
    shownText.indexes.push_back(shownText.length());
    return shownText;
}

// Condense takes a pixel from every character's advance, extend adds one.
int letterSpacing(Style face) { return (face & extend ? 1 : 0) - (face & condense ? 1 : 0); }

PangoAttrList* attributesFor(const ShownText& text, const TextStyle& style) {
    PangoAttrList* attributes = pango_attr_list_new();
    for (auto [start, end] : text.narrowRuns) {
        addAttribute(attributes, pango_attr_font_desc_new(fontDescriptions(style).narrow), start,
                     end);
    }
    int end = text.length();
    // Bitmap text neither kerns nor ligates: each character keeps its own advance, so
    // widths of pieces add up to the width of the whole.
    addAttribute(attributes, pango_attr_font_features_new("kern=0,liga=0,clig=0"), 0, end);
    if (style.face & underline) {
        addAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, end);
    }
    if (int spacing = letterSpacing(style.face); spacing != 0) {
        addAttribute(attributes, pango_attr_letter_spacing_new(spacing * PANGO_SCALE), 0, end);
    }
    return attributes;
}

}  // namespace

PortTextLayout::PortTextLayout(std::span<const UInt8> bytes, const TextStyle& style) {
    ScriptText text = ScriptText::decode(bytes.data(), bytes.size(), ScriptKind::Japanese);
    ShownText shownText = showText(text);
    byteOffsets_ = std::move(text.byteOffsets);

    layout_ = pango_layout_new(textContext());
    pango_layout_set_single_paragraph_mode(layout_, TRUE);
    pango_layout_set_font_description(layout_, fontDescriptions(style).wide);
    pango_layout_set_text(layout_, shownText.utf8.data(), shownText.length());
    PangoAttrList* attributes = attributesFor(shownText, style);
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
    baseline_ = pango_layout_get_baseline(layout_);
    measureCarets(shownText.indexes);
    // Pango puts letter spacing between characters only; condense and extend change every
    // character's advance, the last one's too.
    if (characterCount() > 0) carets_.back() += letterSpacing(style.face);
}

PortTextLayout::~PortTextLayout() { g_object_unref(layout_); }

std::size_t PortTextLayout::characterAt(std::size_t offset) const {
    if (offset >= byteLength()) return characterCount();
    auto after = std::upper_bound(byteOffsets_.begin(), byteOffsets_.end(), offset);
    return static_cast<std::size_t>(after - byteOffsets_.begin()) - 1;
}

// One pass over the clusters; a character inside a cluster (a base with its marks) shares
// the cluster's leading edge.
void PortTextLayout::measureCarets(const std::vector<int>& textIndexes) {
    carets_.assign(textIndexes.size(), -1);
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    do {
        int index = pango_layout_iter_get_index(iter);
        auto found = std::lower_bound(textIndexes.begin(), textIndexes.end() - 1, index);
        if (found == textIndexes.end() - 1 || *found != index) continue;
        PangoRectangle logical;
        pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
        carets_[static_cast<std::size_t>(found - textIndexes.begin())] = PANGO_PIXELS(logical.x);
    } while (pango_layout_iter_next_cluster(iter));
    pango_layout_iter_free(iter);

    PangoRectangle line;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_, 0), nullptr, &line);
    carets_.back() = PANGO_PIXELS(line.width);
    for (std::size_t c = 0; c + 1 < carets_.size(); ++c) {
        if (carets_[c] < 0) carets_[c] = c == 0 ? 0 : carets_[c - 1];
    }
}

void PortTextLayout::draw(cairo_t* context, double x, double baseline) const {
    cairo_move_to(context, x, baseline - double(baseline_) / PANGO_SCALE);
    pango_cairo_show_layout(context, layout_);
}

}  // namespace qvplat
