// How an edit text looks: the theme's text field frame, ringed while the field has the focus in
// an active window, and inside it the text's lines laid out as clicks find them (EditTextLines).
// With the focus, the selection is highlighted, or the caret shown; in an inactive window the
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

// The part of the span on the line, empty when it has none there.
TextSpan onLine(TextSpan span, TextSpan line) {
    const std::size_t start = std::clamp(span.start, line.start, line.end);
    return TextSpan{start, std::clamp(span.end, start, line.end)};
}

HIRect spanBand(const EditText& field, const HIRect& line, TextSpan span) {
    const CGFloat start = line.origin.x + field.shownWidth(span.start);
    return CGRectMake(start, line.origin.y, line.origin.x + field.shownWidth(span.end) - start,
                      line.size.height);
}

void drawInputArea(const EditText& field, CGContextRef context, const HIRect& lineBox,
                   TextSpan line, const ThemeColor& color) {
    const std::size_t areaStart = field.inputArea().start;
    setFill(context, color);
    for (const InlinePart& part : field.inputParts()) {
        const TextSpan here =
            onLine(TextSpan{areaStart + part.span.start, areaStart + part.span.end}, line);
        if (here.empty()) continue;
        const HIRect under = spanBand(field, lineBox, here);
        const CGFloat thickness = part.hiliteStyle == kSelectedConvertedText ? 2 : 1;
        // A gap between clauses keeps them apart.
        CGContextFillRect(context,
                          CGRectMake(under.origin.x + 1, maxY(lineBox) - thickness,
                                     std::max<CGFloat>(0, under.size.width - 2), thickness));
    }
}

void drawLine(const EditText& field, CGContextRef context, const HIRect& box, TextSpan line,
              const ThemeColor& color) {
    if (line.empty()) return;
    const std::u16string shown = field.shownText();
    Owned<CFStringRef> text(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(shown.data() + line.start),
        static_cast<CFIndex>(line.length())));
    drawThemeLabel(context, text.get(), field.font(), box, teFlushLeft, color);
}

}  // namespace

void drawFieldText(const EditText& field, CGContextRef context, const HIRect& box,
                   ThemeDrawState state) {
    View& view = field.view();
    const bool showsSelection = field.focused && view.isEnabled();
    const bool active = state == kThemeStateActive;
    const ThemeColor color = labelColor(state);
    const TextSpan& selection = field.selection();
    const std::vector<TextSpan> lines = field.lines();
    CGContextSaveGState(context);
    CGContextClipToRect(context, box);
    // A single line too long for the box shows the part around the caret, the rest of it
    // running on past the box's ends.
    HIRect shown = box;
    shown.origin.x -= field.scrolled();
    if (field.singleLine) {
        shown.size.width = std::max(box.size.width, field.shownWidth(field.shownText().size()) + 1);
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const HIRect lineBox = field.lineBox(index, shown);
        const TextSpan selected = onLine(selection, lines[index]);
        if (showsSelection && !selected.empty()) {
            setFill(context, active ? kSelectionColor : kInactiveSelectionColor);
            CGContextFillRect(context, spanBand(field, lineBox, selected));
        }
        drawLine(field, context, lineBox, lines[index], color);
        if (field.composing()) drawInputArea(field, context, lineBox, lines[index], color);
    }
    if (showsSelection && active && selection.empty()) {
        const HIRect lineBox = field.lineBox(field.lineOf(selection.start), shown);
        setFill(context, kCaretColor);
        const CGFloat x = std::round(lineBox.origin.x + field.shownWidth(selection.start));
        CGContextFillRect(context, CGRectMake(x, lineBox.origin.y, 1, lineBox.size.height));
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
    drawFieldText(field, context, field.textBox(), state);
    return noErr;
}

}  // namespace qvplat
