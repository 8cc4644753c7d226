// How a search field looks: a white field with round ends, its magnifying glass at the left (with
// a small arrow beside it when there is a search menu), its text as edit texts draw theirs or,
// while it is empty and has no focus, its descriptive text in grey, and the cancel button at the
// right while it shows, darker while it is pressed; while it has the keyboard focus, the focus
// ring around it.

#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/SearchField.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr CGFloat kLensRadius = 3.5f;
constexpr CGFloat kCancelRadius = 6;

void drawGlyph(const SearchField& field, CGContextRef context, const ThemeColor& color) {
    const HIRect glyph = field.glyphFrame();
    const CGFloat x = glyph.origin.x + 8;
    const CGFloat y = midY(glyph) - 1;
    setStroke(context, color);
    CGContextSetLineWidth(context, 1.5f);
    CGContextAddEllipseInRect(
        context, CGRectMake(x - kLensRadius, y - kLensRadius, 2 * kLensRadius, 2 * kLensRadius));
    CGContextStrokePath(context);
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, x + 2.5f, y + 2.5f);
    CGContextAddLineToPoint(context, x + 5.5f, y + 5.5f);
    CGContextStrokePath(context);
    if (field.menu) {
        fillArrow(context, CGRectMake(x + 5, y - 1, 6, 6), ArrowDirection::Down, color);
    }
}

void drawCancel(const SearchField& field, CGContextRef context) {
    const HIRect cancel = field.cancelFrame();
    const CGFloat x = midX(cancel);
    const CGFloat y = midY(cancel);
    const bool pressed = field.view->hilite() == kControlSearchFieldCancelPart;
    setFill(context, themeGrey(pressed ? 110 : 160));
    CGContextAddEllipseInRect(context, CGRectMake(x - kCancelRadius, y - kCancelRadius,
                                                  2 * kCancelRadius, 2 * kCancelRadius));
    CGContextFillPath(context);
    setStroke(context, kFieldColor);
    CGContextSetLineWidth(context, 1.5f);
    for (CGFloat turn : {1.0f, -1.0f}) {
        CGContextBeginPath(context);
        CGContextMoveToPoint(context, x - 2.5f, y - 2.5f * turn);
        CGContextAddLineToPoint(context, x + 2.5f, y + 2.5f * turn);
        CGContextStrokePath(context);
    }
}

}  // namespace

void drawSearchField(const SearchField& field, CGContextRef context) {
    View& view = *field.view;
    const EditText& text = *EditText::of(&view);
    const HIRect bounds = view.bounds();
    const ThemeDrawState state = themeDrawState(view, kControlNoPart);
    const ControlColors colors = controlColors(themeLook(state));
    const CGFloat radius = bounds.size.height / 2;
    paintPanel(context, bounds, radius, kFieldColor, colors.border);
    drawGlyph(field, context, colors.mark);

    HIRect area = bounds;
    area.origin.x = bounds.origin.x + text.textInset;
    area.size.width = bounds.size.width - text.textInset - text.textRightInset;
    if (text.text().empty() && !text.focused) {
        if (field.descriptiveText) {
            drawThemeLabel(context, field.descriptiveText.get(), text.font(), area, teFlushLeft,
                           themeGrey(150));
        }
    } else {
        // As every edit text draws it: moved left as far as the caret needs, the selection or
        // the caret, and composed text underlined.
        drawFieldText(text, context, area, state);
    }
    if (field.showsCancel()) drawCancel(field, context);
    if (text.focused && showsKeyboardFocus(view)) strokeFocusRing(context, bounds, radius);
}

}  // namespace qvplat
