// The engine's hooks: each pictogram of the current carrier set is one double-byte character,
// drawn from the glyph sheet, exactly as wide as the font is high, hit by halves, a word of its
// own, and a place where a line may break. The plain text between pictograms goes to the
// platform's routines in whole stretches.

#include <algorithm>
#include <string_view>

#include "Platform/TextServices/TextServices.h"
#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_EditorTags.h"
#include "QV_Lib/Editor/QV_WASTE.h"
#include "QV_Lib/SpecialChars/QV_SCPort.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Strings/QV_CharacterSteps.h"

namespace {

constexpr Point kOneToOne{1, 1};
// The pixel-to-character hook's width when the hit lies in the run.
constexpr Fixed kHitInRun = -65536;

Ptr bytes(const char* text) { return const_cast<Ptr>(text); }

long characterLength(const char* text, long at, long length) {
    return static_cast<long>(qvlib::characterLength(
        std::string_view(text, static_cast<std::size_t>(length)), static_cast<std::size_t>(at)));
}

// Whether a pictogram of the current set starts at text[at], both its bytes inside the text.
// Every carrier puts its pictograms on the lead bytes 0xF0 to 0xF9, which spares most bytes
// the look-up.
bool pictogramAt(const char* text, long at, long length) {
    if (!gSpecialChars || at < 0 || at + 2 > length) return false;
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead >= 0xF0 && lead <= 0xF9 &&
           gSpecialChars->IsSpecTextChar(text, static_cast<int>(at));
}

Fixed pictogramWidth() { return QV_SpecialChars::GetSpecCharWidth() * 65536; }

// The engine sets the colour of each run it draws (white over the selection); measuring and
// drawing in the editor's style keep that colour.
class KeptForeColor {
public:
    KeptForeColor() { GetForeColor(&mColor); }
    ~KeptForeColor() { RGBForeColor(&mColor); }
    KeptForeColor(const KeptForeColor&) = delete;
    KeptForeColor& operator=(const KeptForeColor&) = delete;

private:
    RGBColor mColor{};
};

}  // namespace

void QV_WASTE::WxUseSpecChar(bool on) {
    mUseSpecChar = on;
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    InstallPictogramHooks();
    RecomputeRects();
}

void QV_WASTE::InstallPictogramHooks() const {
    const WECharByteUPP charByte = mUseSpecChar ? sCharByteProc : nullptr;
    const WECharTypeUPP charType = mUseSpecChar ? sCharTypeProc : nullptr;
    const WEWordBreakUPP wordBreak = mUseSpecChar ? sWordBreakProc : nullptr;
    const WELineBreakUPP lineBreak = mUseSpecChar ? sLineBreakProc : nullptr;
    WESetInfo(weCharByteHook, &charByte, mWE);
    WESetInfo(weCharTypeHook, &charType, mWE);
    WESetInfo(weWordBreakHook, &wordBreak, mWE);
    WESetInfo(weLineBreakHook, &lineBreak, mWE);
}

bool QV_WASTE::HasPictogramAt(const char* text, long i, long length) const {
    return mUseSpecChar && pictogramAt(text, i, length);
}

QV_WASTE* QV_WASTE::FromEngine(WEReference we) {
    SRefCon editor = nullptr;
    if (WEGetUserInfo(kEditorTag, &editor, we) != noErr) return nullptr;
    return static_cast<QV_WASTE*>(editor);
}

short QV_WASTE::QV_CharByteProcPtr(const char* text, short offset, ScriptCode script, WEReference) {
    return static_cast<short>(QV_SpecialChars::CharByte(text, offset, script));
}

short QV_WASTE::QV_CharTypeProcPtr(const char* text, short offset, ScriptCode script, WEReference) {
    return static_cast<short>(QV_SpecialChars::CharType(text, offset, script));
}

OSStatus QV_WASTE::QV_DrawTextProcPtr(const char* text, long length, Fixed slop,
                                      JustStyleCode styleRunPosition, WEReference we) {
    SRefCon editor = nullptr;
    const OSStatus status = WEGetUserInfo(kEditorTag, &editor, we);
    if (status != noErr) return status;
    static_cast<QV_WASTE*>(editor)->WxDrawText(text, length, slop, styleRunPosition);
    return noErr;
}

long QV_WASTE::QV_PixelToCharProcPtr(const char* text, long length, Fixed slop, Fixed* ioWidth,
                                     signed char* outEdge, JustStyleCode styleRunPosition,
                                     Fixed hPos, WEReference we) {
    QV_WASTE* editor = FromEngine(we);
    if (!editor) return 0;
    return editor->WxPixelToChar(text, length, slop, ioWidth, outEdge, styleRunPosition, hPos);
}

short QV_WASTE::QV_CharToPixelProcPtr(const char* text, long length, Fixed slop, long offset,
                                      short direction, JustStyleCode styleRunPosition, short hPos,
                                      WEReference we) {
    QV_WASTE* editor = FromEngine(we);
    if (!editor) return 0;
    return editor->WxCharToPixel(text, length, slop, offset, direction, styleRunPosition, hPos);
}

StyledLineBreakCode QV_WASTE::QV_LineBreakProcPtr(const char* text, long length, long start,
                                                  long end, Fixed* ioWidth, long* ioOffset,
                                                  WEReference we) {
    QV_WASTE* editor = FromEngine(we);
    if (!editor) return smBreakWord;
    return editor->WxStyledLineBreak(text, length, start, end, ioWidth, ioOffset);
}

// The character the click's edge names (the one after the offset for the leading edge, the
// one before it for the trailing edge) is found by walking the text from its start, so that
// neither a pictogram's last byte nor a last byte followed by a byte of the pictograms' range
// is taken for the start of one. A pictogram is a word by itself; any other word is looked
// for between the pictograms around it.
void QV_WASTE::QV_WordBreakProcPtr(const char* text, short length, short offset, signed char edge,
                                   OffPair* breaks, ScriptCode script, WEReference) {
    if (length <= 0) {
        breaks[0] = OffPair{.offFirst = 0, .offSecond = 0};
        return;
    }
    const long named = edge == kWETrailingEdge && offset > 0 ? offset - 1 : offset;
    long segmentStart = 0;
    long at = 0;
    while (at < length) {
        const bool pictogram = pictogramAt(text, at, length);
        const long next = pictogram ? at + 2 : at + characterLength(text, at, length);
        if (named < next) {
            if (pictogram) {
                breaks[0] = OffPair{.offFirst = static_cast<short>(at),
                                    .offSecond = static_cast<short>(next)};
                return;
            }
            break;
        }
        if (pictogram) segmentStart = next;
        at = next;
    }
    long segmentEnd = at;
    while (segmentEnd < length && !pictogramAt(text, segmentEnd, length)) {
        segmentEnd += characterLength(text, segmentEnd, length);
    }
    segmentEnd = std::min<long>(segmentEnd, length);
    const long within = std::clamp<long>(offset, segmentStart, segmentEnd) - segmentStart;
    FindWordBreaks(bytes(text + segmentStart), static_cast<SInt32>(segmentEnd - segmentStart),
                   static_cast<SInt32>(within), edge == kWELeadingEdge, nullptr, breaks, script);
    breaks[0].offFirst = static_cast<short>(breaks[0].offFirst + segmentStart);
    breaks[0].offSecond = static_cast<short>(breaks[0].offSecond + segmentStart);
}

void QV_WASTE::WxDrawText(const char* text, long length, Fixed slop,
                          JustStyleCode styleRunPosition) {
    if (length < 1) return;
    const QV_EditorFocus focus(mWindow);
    {
        const KeptForeColor engineColor;
        WxSetupTextStyle();
    }
    if (mUseSpecChar) {
        const QV_SCPort pictograms(nullptr);
        DrawJustified(bytes(text), length, slop, styleRunPosition, kOneToOne, kOneToOne);
    } else {
        DrawJustified(bytes(text), length, slop, styleRunPosition, kOneToOne, kOneToOne);
    }
}

short QV_WASTE::WxCharToPixel(const char* text, long length, Fixed slop, long offset,
                              short direction, JustStyleCode styleRunPosition, short) {
    const KeptForeColor engineColor;
    WxSetupTextStyle();
    const long end = std::min(offset, length);
    long total = 0;
    long runStart = 0;
    long i = 0;
    auto stretchTo = [&](long at) {
        return CharToPixel(bytes(text + runStart), length - runStart, slop, at - runStart,
                           direction, styleRunPosition, kOneToOne, kOneToOne);
    };
    while (i < end) {
        if (HasPictogramAt(text, i, length)) {
            if (runStart < i) total += stretchTo(i);
            i += 2;
            // An offset inside the pictogram stands at its left edge.
            if (end < i) return static_cast<short>(total);
            total += QV_SpecialChars::GetSpecCharWidth();
            runStart = i;
        } else {
            i += characterLength(text, i, length);
        }
    }
    if (end > runStart) total += stretchTo(i);
    return static_cast<short>(total);
}

long QV_WASTE::WxPixelToChar(const char* text, long length, Fixed slop, Fixed* ioWidth,
                             signed char* outEdge, JustStyleCode styleRunPosition, Fixed) {
    Fixed w = *ioWidth;
    if (w < 0) {
        *outEdge = kWELeadingEdge;
        return 0;
    }
    const KeptForeColor engineColor;
    WxSetupTextStyle();
    long runStart = 0;
    // Whether the width ends in the plain stretch [runStart, to), and where; else w becomes
    // what the stretch leaves of it. The platform marks a hit with a negative remainder.
    auto hitInStretch = [&](long to, long* hit) {
        Boolean leading = false;
        Fixed left = 0;
        const short r = PixelToChar(bytes(text + runStart), to - runStart, slop, w, &leading, &left,
                                    styleRunPosition, kOneToOne, kOneToOne);
        if (left >= 0) {
            w = left;
            return false;
        }
        *ioWidth = kHitInRun;
        *outEdge = leading ? kWELeadingEdge : kWETrailingEdge;
        *hit = runStart + r;
        return true;
    };
    long hit = 0;
    long i = 0;
    while (i < length) {
        if (!HasPictogramAt(text, i, length)) {
            i += characterLength(text, i, length);
            continue;
        }
        if (runStart < i && hitInStretch(i, &hit)) return hit;
        const Fixed width = pictogramWidth();
        if (w < width / 2) {
            *ioWidth = kHitInRun;
            *outEdge = kWELeadingEdge;
            return i;
        }
        if (w < width) {
            *ioWidth = kHitInRun;
            *outEdge = kWETrailingEdge;
            return i + 2;
        }
        w -= width;
        i += 2;
        runStart = i;
    }
    if (runStart < length && hitInStretch(length, &hit)) return hit;
    *ioWidth = w;
    *outEdge = kWELeadingEdge;
    return length;
}

StyledLineBreakCode QV_WASTE::WxStyledLineBreak(const char* text, long length, long start, long end,
                                                Fixed* ioWidth, long* ioOffset) {
    // The engine marks the line's first run; a line's first stretch breaks inside a word that
    // does not fit, a later one before it.
    bool firstOnLine = *ioOffset != 0;
    const KeptForeColor engineColor;
    WxSetupTextStyle();
    const long e = std::min(end, length);
    long runStart = std::min(start, length);
    auto stretchTo = [&](long to) {
        SInt32 offset = firstOnLine ? 1 : 0;
        const StyledLineBreakCode code =
            StyledLineBreak(bytes(text), static_cast<SInt32>(length), static_cast<SInt32>(runStart),
                            static_cast<SInt32>(to), 0, ioWidth, &offset);
        *ioOffset = offset;
        firstOnLine = false;
        return code;
    };
    long i = runStart;
    while (i < e) {
        if (!HasPictogramAt(text, i, length)) {
            i += characterLength(text, i, length);
            continue;
        }
        if (runStart < i) {
            const StyledLineBreakCode code = stretchTo(i);
            if (code != smBreakOverflow) return code;
        }
        if (e < i + 2) {
            *ioOffset = e;
            return smBreakOverflow;
        }
        const Fixed width = pictogramWidth();
        if (width > *ioWidth) {
            *ioOffset = i;
            return smBreakWord;
        }
        *ioWidth -= width;
        i += 2;
        runStart = i;
        // Text after a pictogram that does not fit breaks right after it.
        firstOnLine = false;
    }
    if (e > runStart) return stretchTo(e);
    *ioOffset = e;
    return smBreakOverflow;
}
