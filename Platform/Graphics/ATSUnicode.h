#pragma once
// ATSUI, the Unicode text layout service: styles (font, size, colour, bold, italic), text
// layouts over a caller's UTF-16 text with style runs, drawing into a Core Graphics context
// and measuring. Text is laid out with Pango; fonts are fontconfig's, named by their
// PostScript names.
//
// A layout draws one line at a time, its glyphs upright whichever way the context's y axis
// points: baseline at the given y, text growing to the right of x. Measurements are
// Fixed (16.16) in the context's units, one point to a unit.

#include <climits>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/ToolboxTypes.h"

// Whole numbers to Fixed and back. Long2Fix saturates; Fix2Long rounds to the nearest whole
// number, halves upwards.
inline Fixed Long2Fix(SInt32 value) {
    if (value > SHRT_MAX) return INT32_MAX;
    if (value < SHRT_MIN) return INT32_MIN;
    return static_cast<Fixed>(static_cast<UInt32>(value) << 16);
}
inline SInt32 Fix2Long(Fixed value) {
    return static_cast<SInt32>((static_cast<SInt64>(value) + 0x8000) >> 16);
}

typedef struct OpaqueATSUStyle* ATSUStyle;
typedef struct OpaqueATSUTextLayout* ATSUTextLayout;
typedef UInt32 ATSUAttributeTag;
typedef void* ATSUAttributeValuePtr;
typedef UInt32 ATSUFontID;
typedef Fixed ATSUTextMeasurement;
typedef unsigned long UniCharArrayOffset;
typedef const UniChar* ConstUniCharArrayPtr;
typedef UInt32 FontNameCode;
typedef UInt32 FontPlatformCode;
typedef UInt32 FontScriptCode;
typedef UInt32 FontLanguageCode;

struct ATSURGBAlphaColor {
    float red;
    float green;
    float blue;
    float alpha;
};

enum : ATSUAttributeTag {
    // Layout controls. The context is a CGContextRef, pointer-sized; the layout keeps a
    // reference to it.
    kATSUCGContextTag = 32767,
    // Style attributes: Boolean, Boolean, ATSUFontID, Fixed points (more than 0),
    // ATSURGBAlphaColor. A style without a colour draws in the context's fill colour.
    kATSUQDBoldfaceTag = 256,
    kATSUQDItalicTag = 257,
    kATSUFontTag = 261,
    kATSUSizeTag = 262,
    kATSURGBAlphaColorTag = 288,
};

// Offsets and lengths meaning the whole text (ranges are in UTF-16 units of the text
// buffer).
inline constexpr UniCharArrayOffset kATSUFromTextBeginning = 0xFFFFFFFFul;
inline constexpr UniCharCount kATSUToTextEnd = 0xFFFFFFFFul;

enum : FontNameCode {
    kFontFamilyName = 1,
    kFontFullName = 4,
    kFontPostscriptName = 6,
    kFontNoNameCode = 0xFFFFFFFFu,
};
enum : UInt32 {
    kFontNoPlatformCode = 0xFFFFFFFFu,
    kFontNoScriptCode = 0xFFFFFFFFu,
    kFontNoLanguageCode = 0xFFFFFFFFu,
};

// Constants rather than enumerators, so that they mix with the platform's other codes.
inline constexpr OSStatus kATSUInvalidTextLayoutErr = -8790;
inline constexpr OSStatus kATSUInvalidStyleErr = -8791;
inline constexpr OSStatus kATSUInvalidTextRangeErr = -8792;
inline constexpr OSStatus kATSUInvalidFontErr = -8796;
inline constexpr OSStatus kATSUInvalidAttributeValueErr = -8797;
inline constexpr OSStatus kATSUInvalidAttributeSizeErr = -8798;
inline constexpr OSStatus kATSUInvalidAttributeTagErr = -8799;
inline constexpr OSStatus kATSUNotSetErr = -8801;

OSStatus ATSUCreateStyle(ATSUStyle* outStyle);
// A layout using the style keeps it until the layout goes.
OSStatus ATSUDisposeStyle(ATSUStyle style);
// Sets every attribute or, when one is refused, none.
OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ATSUAttributeValuePtr values[]);
// Copies at most expectedSize bytes of the value; an attribute not set gives its default
// and kATSUNotSetErr. actualSize, when given, receives the value's size.
OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount expectedSize,
                          ATSUAttributeValuePtr value, ByteCount* actualSize);

OSStatus ATSUCreateTextLayout(ATSUTextLayout* outLayout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count,
                               const ATSUAttributeTag tags[], const ByteCount sizes[],
                               const ATSUAttributeValuePtr values[]);
OSStatus ATSUGetLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, ByteCount expectedSize,
                              ATSUAttributeValuePtr value, ByteCount* actualSize);
// The layout reads the caller's buffer, which must outlive its use: the text is `length`
// units from `offset` of a buffer of `totalLength` units. Style runs outside the new text
// are dropped.
OSStatus ATSUSetTextPointerLocation(ATSUTextLayout layout, ConstUniCharArrayPtr text,
                                    UniCharArrayOffset offset, UniCharCount length,
                                    UniCharCount totalLength);
// The text is never a handle here.
OSStatus ATSUGetTextLocation(ATSUTextLayout layout, void** text, Boolean* textIsAHandle,
                             UniCharArrayOffset* offset, UniCharCount* length,
                             UniCharCount* totalLength);
// Text no run covers is drawn in the default style.
OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start,
                         UniCharCount length);

// Names are compared as UTF-8 bytes with fontconfig's names (case aside); platform, script
// and language codes other than "none" narrow nothing. kATSUInvalidFontErr when no font
// has the name.
OSStatus ATSUFindFontFromName(const void* name, ByteCount length, FontNameCode code,
                              FontPlatformCode platform, FontScriptCode script,
                              FontLanguageCode language, ATSUFontID* outFont);

// Draws the range as one line into the layout's context, in the context's text drawing
// mode (fill in the style's colour, stroke in the context's stroke colour and line width).
OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                      ATSUTextMeasurement x, ATSUTextMeasurement y);
// The inked pixels of the range drawn at (x, y), in top-down coordinates: top is above y.
OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUTextMeasurement x, ATSUTextMeasurement y, Rect* outRect);
// The typographic bounds of the range from its origin: where the text starts and ends, and
// the line's ascent and descent (both positive).
OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout layout, UniCharArrayOffset start,
                                  UniCharCount length, ATSUTextMeasurement* textBefore,
                                  ATSUTextMeasurement* textAfter, ATSUTextMeasurement* ascent,
                                  ATSUTextMeasurement* descent);
