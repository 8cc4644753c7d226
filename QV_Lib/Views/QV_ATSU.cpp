#include "QV_Lib/Views/QV_ATSU.h"

#include <cstring>

#include "QV_Lib/Strings/QV_UniCharArray.h"

// The preparation every drawing and measuring call shares: a UTF-16 copy of the text, which
// the layout reads until this goes; the context, when one is given, made the layout's; the
// layout pointed at the whole copy in the style.
class QV_ATSU::Prepared {
public:
    Prepared(QV_ATSU& atsu, CGContextRef context, const QV_String& text)
        : mText(static_cast<CFStringRef>(text)) {
        mReady = atsu.mStyle && atsu.mLayout && (!context || atsu.SetCGContext(context)) &&
                 ATSUSetTextPointerLocation(atsu.mLayout, mText.GetBuffer(), kATSUFromTextBeginning,
                                            kATSUToTextEnd, mText.Length()) == noErr &&
                 ATSUSetRunStyle(atsu.mLayout, atsu.mStyle, 0, mText.Length()) == noErr;
    }

    explicit operator bool() const { return mReady; }

private:
    QV_UniCharArray mText;
    bool mReady = false;
};

QV_ATSU::QV_ATSU() {
    if (ATSUCreateStyle(&mStyle) != noErr) mStyle = nullptr;
    if (ATSUCreateTextLayout(&mLayout) != noErr) mLayout = nullptr;
}

QV_ATSU::~QV_ATSU() {
    if (mLayout) ATSUDisposeTextLayout(mLayout);
    if (mStyle) ATSUDisposeStyle(mStyle);
}

ATSUFontID QV_ATSU::FindFontFromName(const char* postscriptName) {
    if (!postscriptName) return 0;
    ATSUFontID font = 0;
    OSStatus status =
        ATSUFindFontFromName(postscriptName, std::strlen(postscriptName), kFontPostscriptName,
                             kFontNoPlatformCode, kFontNoScriptCode, kFontNoLanguageCode, &font);
    return status == noErr ? font : 0;
}

Boolean QV_ATSU::SelectFont(const char* postscriptName) {
    ATSUFontID font = FindFontFromName(postscriptName);
    if (font == 0) return false;
    ATSUAttributeTag tag = kATSUFontTag;
    ByteCount size = sizeof font;
    ATSUAttributeValuePtr value = &font;
    return SetAttributes(1, &tag, &size, &value);
}

Boolean QV_ATSU::SetTextSize(SInt32 points) {
    Fixed fixedPoints = Long2Fix(points);
    ATSUAttributeTag tag = kATSUSizeTag;
    ByteCount size = sizeof fixedPoints;
    ATSUAttributeValuePtr value = &fixedPoints;
    return SetAttributes(1, &tag, &size, &value);
}

Boolean QV_ATSU::SetTextColor(ATSURGBAlphaColor color) {
    ATSUAttributeTag tag = kATSURGBAlphaColorTag;
    ByteCount size = sizeof color;
    ATSUAttributeValuePtr value = &color;
    return SetAttributes(1, &tag, &size, &value);
}

Boolean QV_ATSU::SetAttributes(ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[]) {
    return mStyle && ATSUSetAttributes(mStyle, count, tags, sizes, values) == noErr;
}

Boolean QV_ATSU::SetLayoutControls(ItemCount count, const ATSUAttributeTag tags[],
                                   const ByteCount sizes[], const ATSUAttributeValuePtr values[]) {
    return mLayout && ATSUSetLayoutControls(mLayout, count, tags, sizes, values) == noErr;
}

// The context is a pointer, so its value is pointer-sized here.
Boolean QV_ATSU::SetCGContext(CGContextRef context) {
    ATSUAttributeTag tag = kATSUCGContextTag;
    ByteCount size = sizeof context;
    ATSUAttributeValuePtr value = &context;
    return SetLayoutControls(1, &tag, &size, &value);
}

Boolean QV_ATSU::DrawText(CGContextRef context, const QV_String& text, SInt32 x, SInt32 y) {
    Prepared prepared(*this, context, text);
    return prepared && ATSUDrawText(mLayout, kATSUFromTextBeginning, kATSUToTextEnd, Long2Fix(x),
                                    Long2Fix(y)) == noErr;
}

Boolean QV_ATSU::MeasureText(CGContextRef context, const QV_String& text, SInt32 x, SInt32 y,
                             Rect* bounds) {
    Prepared prepared(*this, context, text);
    Rect measured;
    if (!prepared || ATSUMeasureTextImage(mLayout, kATSUFromTextBeginning, kATSUToTextEnd,
                                          Long2Fix(x), Long2Fix(y), &measured) != noErr)
        return false;
    if (bounds) *bounds = measured;
    return true;
}

Boolean QV_ATSU::GetTypographicBounds(CGContextRef context, const QV_String& text, SInt32 x,
                                      SInt32 y, Rect* bounds) {
    Prepared prepared(*this, context, text);
    ATSUTextMeasurement before, after, ascent, descent;
    if (!prepared || ATSUGetUnjustifiedBounds(mLayout, kATSUFromTextBeginning, kATSUToTextEnd,
                                              &before, &after, &ascent, &descent) != noErr)
        return false;
    if (!bounds) return true;
    bounds->left = static_cast<short>(x + Fix2Long(before));
    bounds->top = static_cast<short>(y - Fix2Long(ascent));
    bounds->right = static_cast<short>(x + Fix2Long(after));
    bounds->bottom = static_cast<short>(y + Fix2Long(descent));
    return true;
}
