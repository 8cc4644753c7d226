// Theme text laid out with Pango from the string's Unicode text, in the theme font's Latin
// family with the Japanese font behind it.

#include "Platform/Graphics/ThemeText.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <optional>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/FontDescriptions.h"

namespace qvplat {
namespace {

std::optional<TextStyle> themeTextStyle(ThemeFontID font) {
    switch (font) {
        case kThemeSystemFont:
            return TextStyle{.font = systemFont, .face = normal, .size = 13};
        case kThemeSmallSystemFont:
            return TextStyle{.font = systemFont, .face = normal, .size = 11};
        case kThemeSmallEmphasizedSystemFont:
            return TextStyle{.font = systemFont, .face = bold, .size = 11};
        case kThemeViewsFont:
        case kThemeApplicationFont:
            return TextStyle{.font = systemFont, .face = normal, .size = 12};
        case kThemeEmphasizedSystemFont:
            return TextStyle{.font = systemFont, .face = bold, .size = 13};
        case kThemeLabelFont:
            return TextStyle{.font = systemFont, .face = normal, .size = 10};
        case kThemeCurrentPortFont:
            return currentTextStyle();
        default:
            return std::nullopt;
    }
}

// A string's layout in a theme font; wrapped when width is positive.
class ThemeLayout {
public:
    ThemeLayout(CFStringRef text, const TextStyle& style, int width)
        : layout_(pango_layout_new(textContext())) {
        pango_layout_set_font_description(layout_, fontDescriptions(style).narrow);
        std::string utf8 = String::toUTF8(text);
        pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
        if (style.face & underline) {
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            pango_layout_set_attributes(layout_, attributes);
            pango_attr_list_unref(attributes);
        }
        if (width > 0) {
            pango_layout_set_width(layout_, width * PANGO_SCALE);
            pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_get_extents(layout_, nullptr, &logical_);
    }
    ~ThemeLayout() { g_object_unref(layout_); }
    ThemeLayout(const ThemeLayout&) = delete;
    ThemeLayout& operator=(const ThemeLayout&) = delete;

    int width() const { return PANGO_PIXELS_CEIL(logical_.width); }
    int height() const { return PANGO_PIXELS_CEIL(logical_.height); }
    int baseline() const { return PANGO_PIXELS(pango_layout_get_baseline(layout_)); }

    void justify(SInt16 just) {
        pango_layout_set_alignment(layout_, just == teCenter       ? PANGO_ALIGN_CENTER
                                            : just == teFlushRight ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_LEFT);
    }
    // The text's lines, justified within `box`, from its top.
    // A wrapped layout justifies its lines within the box's width itself; an unwrapped one
    // is placed in the box as a whole.
    void draw(cairo_t* context, const Rect& box, SInt16 just) const {
        double left = box.left;
        if (pango_layout_get_width(layout_) < 0) {
            double room = (box.right - box.left) - logical_.width / double(PANGO_SCALE);
            left += (just == teCenter       ? room / 2
                     : just == teFlushRight ? room
                                            : 0) -
                    logical_.x / double(PANGO_SCALE);
        }
        cairo_move_to(context, left, box.top);
        pango_cairo_show_layout(context, layout_);
    }

private:
    PangoLayout* layout_;
    PangoRectangle logical_{};
};

// The text's colour: inactive text goes half way to white.
RGBA textColor(RGBA color, ThemeDrawState state) {
    if (state == kThemeStateInactive) {
        color.red = (color.red + 1) / 2;
        color.green = (color.green + 1) / 2;
        color.blue = (color.blue + 1) / 2;
    }
    return color;
}

RGBA portColor(const RGBColor& color) {
    return RGBA{.red = color.red / 65535.0,
                .green = color.green / 65535.0,
                .blue = color.blue / 65535.0,
                .alpha = 1};
}

RGBA contextFill(const CGContext& context) {
    RGBA fill = context.state().fill;
    fill.alpha *= context.state().alpha;
    return fill;
}

void drawBox(cairo_t* cairo, const ThemeLayout& layout, const Rect& box, SInt16 just,
             const RGBA& color) {
    cairo_save(cairo);
    cairo_rectangle(cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cairo);
    cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
    layout.draw(cairo, box, just);
    cairo_restore(cairo);
}

}  // namespace
}  // namespace qvplat

OSStatus GetThemeTextDimensions(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState,
                                Boolean inWrapToWidth, Point* ioBounds, SInt16* outBaseline) {
    using namespace qvplat;
    std::optional<TextStyle> style = themeTextStyle(inFontID);
    if (!inString || !ioBounds || !style || (inWrapToWidth && ioBounds->h <= 0)) return paramErr;
    ThemeLayout layout(inString, *style, inWrapToWidth ? ioBounds->h : 0);
    ioBounds->h = static_cast<short>(layout.width());
    ioBounds->v = static_cast<short>(layout.height());
    if (outBaseline) *outBaseline = static_cast<SInt16>(layout.baseline() - layout.height());
    return noErr;
}

OSStatus DrawThemeTextBox(CFStringRef inString, ThemeFontID inFontID, ThemeDrawState inState,
                          Boolean inWrapToWidth, const Rect* inBoundingBox, SInt16 inJust,
                          CGContextRef inContext) {
    using namespace qvplat;
    std::optional<TextStyle> style = themeTextStyle(inFontID);
    if (!inString || !inBoundingBox || !style) return paramErr;
    const Rect& box = *inBoundingBox;
    int width = box.right - box.left;
    if (inWrapToWidth && width <= 0) return paramErr;
    ThemeLayout layout(inString, *style, inWrapToWidth ? width : 0);
    layout.justify(inJust);

    if (inContext) {
        CGContext* context = contextCast(inContext);
        if (!context) return paramErr;
        if (context->drawable()) {
            drawBox(context->cairo(), layout, box, inJust,
                    textColor(contextFill(*context), inState));
        }
        return noErr;
    }
    CGrafPort* port = currentPort();
    if (!port) return paramErr;
    cairo_t* cairo = port->newContext();
    drawBox(cairo, layout, box, inJust, textColor(portColor(port->foreColor), inState));
    cairo_destroy(cairo);
    cairo_surface_flush(port->surface);
    return noErr;
}
