#pragma once
// The pieces every theme call draws with: the appearance's colours by role and state, panels
// with hairline borders on whole pixels, arrows and marks, labels set in a rectangle, and the
// turn that makes an inverted context draw as a view's does. Private to Platform/.

#include "Platform/HIToolbox/HITheme.h"

namespace qvplat {

struct ThemeColor {
    CGFloat red = 0;
    CGFloat green = 0;
    CGFloat blue = 0;
    CGFloat alpha = 1;
};

constexpr ThemeColor themeGrey(int level, CGFloat alpha = 1) {
    return ThemeColor{level / 255.0f, level / 255.0f, level / 255.0f, alpha};
}

constexpr ThemeColor themeRGB(int red, int green, int blue, CGFloat alpha = 1) {
    return ThemeColor{red / 255.0f, green / 255.0f, blue / 255.0f, alpha};
}

// The one colour of what is chosen: the primary highlight brush.
inline constexpr ThemeColor kThemeBlue = themeRGB(0x38, 0x75, 0xD7);
inline constexpr ThemeColor kFocusRingColor = themeRGB(0x38, 0x75, 0xD7, 0.45f);
inline constexpr ThemeColor kFieldColor = themeGrey(255);

// How a part looks in a draw state.
enum class ThemeLook { Normal, Pressed, Inactive, Disabled };
ThemeLook themeLook(ThemeDrawState state);

// A control's face, border, marks (checks, arrows, glyphs) and label.
struct ControlColors {
    ThemeColor face;
    ThemeColor border;
    ThemeColor mark;
    ThemeColor label;
};
ControlColors controlColors(ThemeLook look);
// The colours of a chosen control (a checked box, the default button): blue, darker pressed;
// inactive and disabled ones keep only a grey.
ControlColors chosenColors(ThemeLook look);
// The colour of a label drawn in that state.
inline ThemeColor labelColor(ThemeDrawState state) { return controlColors(themeLook(state)).label; }

void setFill(CGContextRef context, const ThemeColor& color);
void setStroke(CGContextRef context, const ThemeColor& color);

// The rectangle with rounded corners as the context's path.
void addRoundedRect(CGContextRef context, const HIRect& rect, CGFloat radius);
// Filled with the face, with a one-point border of the other colour just inside the edge.
void paintPanel(CGContextRef context, const HIRect& rect, CGFloat radius, const ThemeColor& face,
                const ThemeColor& border);
// The ring around a rectangle with rounded corners that shows the keyboard focus.
void strokeFocusRing(CGContextRef context, const HIRect& rect, CGFloat radius);

enum class ArrowDirection { Up, Down, Left, Right };
// A small filled triangle pointing that way, centred in the box.
void fillArrow(CGContextRef context, const HIRect& box, ArrowDirection direction,
               const ThemeColor& color);

// The label, on one line, centred on the rectangle's height and justified in its width
// (teFlushLeft, teCenter, teFlushRight), in the colour given.
void drawThemeLabel(CGContextRef context, CFStringRef text, ThemeFontID font, const HIRect& rect,
                    SInt16 just, const ThemeColor& color);

// While it lives, the context's state is saved, and an inverted context is turned over the
// rectangle's middle, so the theme draws into both with the same coordinates.
class ThemeScope {
public:
    ThemeScope(CGContextRef context, HIThemeOrientation orientation, const HIRect& within);
    ~ThemeScope();
    ThemeScope(const ThemeScope&) = delete;
    ThemeScope& operator=(const ThemeScope&) = delete;

    // A rectangle the drawing placed, in the caller's coordinates.
    HIRect answer(const HIRect& placed) const;

private:
    CGContextRef context_;
    bool inverted_;
    CGFloat turnY_;
};

inline bool knownOrientation(HIThemeOrientation orientation) {
    return orientation == kHIThemeOrientationNormal || orientation == kHIThemeOrientationInverted;
}

// Whether a theme call has what every call needs: the place to draw (a rectangle or a point),
// its record, a context and an orientation it knows.
inline bool canDraw(const void* place, const void* info, CGContextRef context,
                    HIThemeOrientation orientation) {
    return place && info && context && knownOrientation(orientation);
}

inline CGFloat maxX(const HIRect& rect) { return rect.origin.x + rect.size.width; }
inline CGFloat maxY(const HIRect& rect) { return rect.origin.y + rect.size.height; }
inline CGFloat midX(const HIRect& rect) { return rect.origin.x + rect.size.width / 2; }
inline CGFloat midY(const HIRect& rect) { return rect.origin.y + rect.size.height / 2; }

}  // namespace qvplat
