#pragma once
// Draws and measures one string at a time with the Unicode text layout service: one style
// (font by PostScript name, size, colour or any attribute) and one layout (its context and
// any control), kept between calls.

#include "Platform/Graphics/ATSUnicode.h"
#include "QV_Lib/Strings/QV_String.h"

class QV_ATSU {
public:
    // A part that cannot be made stays null; the calls needing it then answer false.
    QV_ATSU();
    ~QV_ATSU();
    QV_ATSU(const QV_ATSU&) = delete;
    QV_ATSU& operator=(const QV_ATSU&) = delete;

    // 0 when no font has that PostScript name.
    ATSUFontID FindFontFromName(const char* postscriptName);
    // An unknown name answers false and keeps the font there was.
    Boolean SelectFont(const char* postscriptName);
    Boolean SetTextSize(SInt32 points);
    Boolean SetTextColor(ATSURGBAlphaColor color);
    Boolean SetAttributes(ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                          const ATSUAttributeValuePtr values[]);
    Boolean SetLayoutControls(ItemCount count, const ATSUAttributeTag tags[],
                              const ByteCount sizes[], const ATSUAttributeValuePtr values[]);
    Boolean SetCGContext(CGContextRef context);

    // A null context draws into the one given last. The text's baseline starts at (x, y).
    Boolean DrawText(CGContextRef context, const QV_String& text, SInt32 x, SInt32 y);
    // The inked bounds, top-down; the rectangle is left as it was on failure.
    Boolean MeasureText(CGContextRef context, const QV_String& text, SInt32 x, SInt32 y,
                        Rect* bounds);
    // From x to the text's advance, from the ascent above y to the descent below it.
    Boolean GetTypographicBounds(CGContextRef context, const QV_String& text, SInt32 x, SInt32 y,
                                 Rect* bounds);

private:
    class Prepared;

    ATSUStyle mStyle = nullptr;
    ATSUTextLayout mLayout = nullptr;
};
