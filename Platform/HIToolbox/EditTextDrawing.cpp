// How an edit text looks: the theme's text field frame, ringed while the field has the focus in
// an active window, and inside it the text on one line from the field's inset, as clicks measure
// it. With the focus, the selection is highlighted, or the caret shown; in an inactive window the
// selection stays in grey and the caret goes. Text being composed is underlined, the clause being
// converted thickly, as input methods show it.

#include <algorithm>
#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/EditText.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

constexpr ThemeColor kSelectionColor = themeRGB(0xB8, 0xD2, 0xF5);
constexpr ThemeColor kInactiveSelectionColor = themeGrey(216);
constexpr ThemeColor kCaretColor = themeGrey(0);

// The band the text's line takes, centred on the box's height as the label is drawn.
HIRect lineBand(const EditText& field, const HIRect& box) {
    Point size{};
    GetThemeTextDimensions(CFSTR("Ag"), field.font(), kThemeStateActive, false, &size, nullptr);
    const CGFloat top = std::round(midY(box) - size.v / 2.0);
    return CGRectMake(box.origin.x, top, box.size.width, size.v);
}

HIRect spanBand(const EditText& field, const HIRect& line, TextSpan span) {
    const CGFloat start = line.origin.x + field.shownWidth(span.start);
    return CGRectMake(start, line.origin.y, line.origin.x + field.shownWidth(span.end) - start,
                      line.size.height);
}

void drawInputArea(const EditText& field, CGContextRef context, const HIRect& line,
                   const ThemeColor& color) {
    const std::size_t areaStart = field.inputArea().start;
    setFill(context, color);
    for (const InlinePart& part : field.inputParts()) {
        if (part.span.empty()) continue;
        const HIRect under =
            spanBand(field, line, TextSpan{areaStart + part.span.start, areaStart + part.span.end});
        const CGFloat thickness = part.hiliteStyle == kSelectedConvertedText ? 2 : 1;
        // A gap between clauses keeps them apart.
        CGContextFillRect(context,
                          CGRectMake(under.origin.x + 1, maxY(line) - thickness,
                                     std::max<CGFloat>(0, under.size.width - 2), thickness));
    }
}

}  // namespace

void drawFieldText(const EditText& field, CGContextRef context, const HIRect& box,
                   ThemeDrawState state) {
    View& view = field.view();
    const HIRect line = lineBand(field, box);
    const bool showsSelection = field.focused && view.isEnabled();
    const bool active = state == kThemeStateActive;
    CGContextSaveGState(context);
    CGContextClipToRect(context, box);
    const TextSpan& selection = field.selection();
    if (showsSelection && !selection.empty()) {
        setFill(context, active ? kSelectionColor : kInactiveSelectionColor);
        CGContextFillRect(context, spanBand(field, line, selection));
    }
    const std::u16string shown = field.shownText();
    const ThemeColor color = labelColor(state);
    if (!shown.empty()) {
        Owned<CFStringRef> text(
            CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(shown.data()),
                                         static_cast<CFIndex>(shown.size())));
        drawThemeLabel(context, text.get(), field.font(), box, teFlushLeft, color);
    }
    if (field.composing()) drawInputArea(field, context, line, color);
    if (showsSelection && active && selection.empty()) {
        setFill(context, kCaretColor);
        const CGFloat x = std::round(line.origin.x + field.shownWidth(selection.start));
        CGContextFillRect(context, CGRectMake(x, line.origin.y, 1, line.size.height));
    }
    CGContextRestoreGState(context);
}

OSStatus answerEditTextDraw(EditText& field, Event& event) {
    if (!event.is(kEventClassControl, kEventControlDraw)) return eventNotHandledErr;
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    View& view = field.view();
    const ThemeDrawState state = themeDrawState(view, kControlNoPart);
    const HIRect bounds = view.bounds();
    const HIThemeFrameDrawInfo frame{.version = 0,
                                     .kind = kHIThemeFrameTextFieldSquare,
                                     .state = state,
                                     .isFocused = field.focused && state == kThemeStateActive};
    HIThemeDrawFrame(&bounds, &frame, context, kHIThemeOrientationNormal);
    const HIRect text = CGRectMake(bounds.origin.x + kEditTextInset, bounds.origin.y + 1,
                                   bounds.size.width - 2 * kEditTextInset, bounds.size.height - 2);
    drawFieldText(field, context, text, state);
    return noErr;
}

}  // namespace qvplat
