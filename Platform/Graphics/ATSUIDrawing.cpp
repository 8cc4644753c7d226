#include <pango/pangocairo.h>

#include <algorithm>

#include "Platform/Graphics/ATSUILine.h"
#include "Platform/Graphics/CGContext.h"

using qvplat::ATSUILine;

namespace {

double fromFixed(Fixed value) { return value / 65536.0; }

// True when user space has y growing up the device, as a bitmap context's does: glyphs are
// then turned over to stand upright.
bool userSpaceGoesUp(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m.xx * m.yy - m.xy * m.yx < 0;
}

bool fills(CGTextDrawingMode mode) {
    return mode == kCGTextFill || mode == kCGTextFillStroke || mode == kCGTextFillClip ||
           mode == kCGTextFillStrokeClip;
}
bool strokes(CGTextDrawingMode mode) {
    return mode == kCGTextStroke || mode == kCGTextFillStroke || mode == kCGTextStrokeClip ||
           mode == kCGTextFillStrokeClip;
}
bool clips(CGTextDrawingMode mode) { return mode >= kCGTextFillClip; }

void useTextFill(CGContext& context, const OpaqueATSUStyle* style) {
    std::optional<ATSURGBAlphaColor> colour = qvplat::styleColour(style);
    if (!colour) return context.useFill();
    auto unit = [](float component) { return std::clamp(double(component), 0.0, 1.0); };
    cairo_set_source_rgba(context.cairo(), unit(colour->red), unit(colour->green),
                          unit(colour->blue), unit(colour->alpha) * context.state().alpha);
}

// Each run in its style's colour, the line's origin at the user space's origin.
void paintRuns(CGContext& context, const ATSUILine& line, CGTextDrawingMode mode) {
    cairo_t* cr = context.cairo();
    double x = 0;
    for (GSList* item = line.line()->runs; item; item = item->next) {
        auto* run = static_cast<PangoGlyphItem*>(item->data);
        PangoFont* font = run->item->analysis.font;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        if (fills(mode) && !strokes(mode)) {
            useTextFill(context, line.styleOf(*run));
            pango_cairo_show_glyph_string(cr, font, run->glyphs);
        } else if (strokes(mode)) {
            pango_cairo_glyph_string_path(cr, font, run->glyphs);
            if (fills(mode)) {
                useTextFill(context, line.styleOf(*run));
                cairo_fill_preserve(cr);
            }
            context.useStroke();
            cairo_stroke(cr);
        }
        x += pango_glyph_string_get_width(run->glyphs) / double(PANGO_SCALE);
    }
}

// Text drawing leaves the context's own path as it was.
void drawLine(CGContext& context, const ATSUILine& line, Fixed x, Fixed y) {
    cairo_t* cr = context.cairo();
    CGTextDrawingMode mode = context.state().textMode;
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, fromFixed(x), fromFixed(y));
    if (userSpaceGoesUp(cr)) cairo_scale(cr, 1, -1);
    paintRuns(context, line, mode);
    cairo_new_path(cr);
    if (clips(mode)) {
        cairo_move_to(cr, 0, 0);
        pango_cairo_layout_line_path(cr, line.line());
    }
    cairo_restore(cr);
    if (clips(mode)) cairo_clip(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

}  // namespace

OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                      ATSUTextMeasurement x, ATSUTextMeasurement y) {
    const OpaqueATSUTextLayout* record = qvplat::layoutCast(layout);
    if (!record) return kATSUInvalidTextLayoutErr;
    std::optional<qvplat::TextRange> range = record->resolve(start, length);
    if (!range) return kATSUInvalidTextRangeErr;
    CGContext* context = qvplat::contextCast(record->context());
    if (!context) return paramErr;
    if (!context->drawable() || context->state().textMode == kCGTextInvisible) return noErr;
    drawLine(*context, ATSUILine(*record, *range), x, y);
    return noErr;
}
