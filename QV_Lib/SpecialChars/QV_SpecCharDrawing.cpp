// Pictograms drawn and measured in text: each a square as high as the current font's line
// (ascent + descent), scaled from its cell of the glyph sheet, the plain runs between them
// left to the standard bottlenecks in whole runs.

#include "Platform/Graphics/TextDrawing.h"
#include "Platform/TextServices/TextServices.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"

namespace {

const char* bytesOf(const void* text) { return static_cast<const char*>(text); }

bool isPictogramAt(const char* text, int i, int byteCount) {
    return i + 1 < byteCount && gSpecialChars && gSpecialChars->IsSpecTextChar(text, i);
}

// The bytes of the character at text[i] within text[.., end): a lead byte as the last byte
// is an ordinary byte, so that no walk reaches past `end`.
int characterLengthAt(const char* text, int i, int end) {
    if (i + 1 >= end) return 1;
    return CharacterByteType(const_cast<Ptr>(text), i, smCurrentScript) == smFirstByte ? 2 : 1;
}

int fontLineHeight() {
    FontInfo info{};
    GetFontInfo(&info);
    return info.ascent + info.descent;
}

int pictogramCode(const char* text, int i) {
    return static_cast<unsigned char>(text[i]) * 256 + static_cast<unsigned char>(text[i + 1]);
}

// Draws the pictogram at text[i] at the pen and moves the pen past it.
void drawPictogramAtPen(const char* text, int i) {
    Point pen;
    GetPen(&pen);
    const int advance = gSpecialChars->DrawSpecCharAtPt(pictogramCode(text, i), pen);
    MoveTo(static_cast<short>(pen.h + advance), pen.v);
}

// Walks text[first, end): plain runs go to drawRun(start, count), pictograms are drawn at the
// pen.
template <class DrawRun>
void drawWithPictograms(const char* text, int first, int end, DrawRun drawRun) {
    int runStart = first;
    int i = first;
    while (i < end) {
        if (isPictogramAt(text, i, end)) {
            drawRun(runStart, i - runStart);
            drawPictogramAtPen(text, i);
            i += 2;
            runStart = i;
        } else {
            i += characterLengthAt(text, i, end);
        }
    }
    if (i - runStart >= 1) drawRun(runStart, i - runStart);
}

}  // namespace

int QV_SpecialChars::GetSpecCharWidth() { return fontLineHeight(); }

void QV_SpecialChars::DrawIndSpecChar(int index, const Rect& dest) {
    Rect source;
    // A set whose picture was missing has cells but no sheet to copy them from.
    if (index >= 0 && mGlyphSheet && GetIndSpecCharRect(index, source)) {
        GrafPtr port = nullptr;
        GetPort(&port);
        const QV_LockGD locked(mGlyphSheet);
        CopyBits(GetPortBitMapForCopyBits(mGlyphSheet), GetPortBitMapForCopyBits(port), &source,
                 &dest, srcOr, nullptr);
    } else if (mFallbackPicture) {
        DrawPicture(mFallbackPicture, &dest);
    }
}

void QV_SpecialChars::DrawSpecChar(int code, const Rect& dest) {
    DrawIndSpecChar(GetSpecCharIndex(code), dest);
}

int QV_SpecialChars::DrawSpecCharAtPt(int code, Point pen) {
    FontInfo info{};
    GetFontInfo(&info);
    const int width = info.ascent + info.descent;
    const Rect dest{.top = static_cast<short>(pen.v - info.ascent),
                    .left = pen.h,
                    .bottom = static_cast<short>(pen.v + info.descent),
                    .right = static_cast<short>(pen.h + width)};
    DrawSpecChar(code, dest);
    return width;
}

CQDProcsPtr QV_SpecialChars::InstallSCProc(GrafPtr port) {
    CQDProcsPtr previous = GetPortGrafProcs(port);
    SetPortGrafProcs(port, &mProcs);
    return previous;
}

void QV_SpecialChars::SpecCharDrawText(short byteCount, const void* text, Point numer,
                                       Point denom) {
    const char* bytes = bytesOf(text);
    // The standard routine draws the plain runs, not the port's previous bottleneck; an empty
    // run before a pictogram is passed on too.
    drawWithPictograms(bytes, 0, byteCount, [&](int start, int count) {
        StdText(static_cast<short>(count), bytes + start, numer, denom);
    });
}

void QV_SpecialChars::SCDrawText(const void* text, int firstByte, int byteCount) {
    drawWithPictograms(bytesOf(text), firstByte, firstByte + byteCount, [&](int start, int count) {
        DrawText(text, static_cast<short>(start), static_cast<short>(count));
    });
}

short QV_SpecialChars::SpecCharMeasText(short byteCount, const void* text, Point* numer,
                                        Point* denom, FontInfo* info) {
    const char* bytes = bytesOf(text);
    int width = StdTxMeas(byteCount, text, numer, denom, info);
    int i = 0;
    while (i < byteCount) {
        if (isPictogramAt(bytes, i, byteCount)) {
            width += fontLineHeight() - StdTxMeas(2, bytes + i, numer, denom, info);
            i += 2;
        } else if (bytes[i] == '\n') {
            // A line feed takes no width.
            width -= StdTxMeas(1, bytes + i, numer, denom, info);
            i += 1;
        } else {
            i += characterLengthAt(bytes, i, byteCount);
        }
    }
    return static_cast<short>(width);
}
