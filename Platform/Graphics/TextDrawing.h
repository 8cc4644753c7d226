#pragma once
// Text in QuickDraw ports: drawing and measuring Mac Japanese (Shift-JIS) text in the current
// port's font, face, size and text mode, and converting between byte offsets and pixels.
// DrawText, TextWidth and the calls built on them go through the port's bottleneck record
// (GetPortGrafProcs), so a replaced textProc or txMeasProc sees every byte they are given;
// StdText and StdTxMeas (QuickDraw.h) are the standard bottlenecks.
//
// Widths are whole pixels and add up: the width of a text is the sum of the widths of its
// pieces. A user-defined character (0xF040-0xF9FC) is as wide as a full-width character
// and draws nothing; control characters draw nothing and take no width.
// StyledLineBreak finds where such text must break to fit a line.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Graphics/QuickDraw.h"

// Where a style run stands on its line: the slop of justification is not given to the
// spaces at the end of a line's last run.
typedef short JustStyleCode;
enum : JustStyleCode {
    onlyStyleRun = 0,
    leftStyleRun = 1,
    rightStyleRun = 2,
    middleStyleRun = 3,
};

// CharToPixel's direction; text runs left to right, so every direction gives the same.
enum : short {
    leftCaret = 0,
    rightCaret = -1,
    kHilite = 1,
};

// The current port's font: ascent, descent, widest advance and leading, in whole pixels.
// A line of text takes ascent + descent; zeros without a port.
void GetFontInfo(FontInfo* info);

// Draws byteCount bytes from firstByte at the pen and moves the pen by their advance.
void DrawText(const void* textBuf, short firstByte, short byteCount);
void DrawString(ConstStr255Param s);
void DrawChar(CharParameter ch);
// Draws the text with slop pixels (16.16) spread evenly over its spaces.
void DrawJustified(Ptr textPtr, long textLength, Fixed slop, JustStyleCode styleRunPosition,
                   Point numer, Point denom);

short TextWidth(const void* textBuf, short firstByte, short byteCount);
short StringWidth(ConstStr255Param s);
short CharWidth(CharParameter ch);

// The distance in pixels from the text's start to the character at byte `offset` (the
// start of the character that holds it), with slop spread over the spaces.
short CharToPixel(Ptr textBuf, long textLength, Fixed slop, long offset, short direction,
                  JustStyleCode styleRunPosition, Point numer, Point denom);
// The byte offset of the character boundary nearest pixelWidth (16.16): leadingEdge tells
// whether the pixel lies on the leading half of the character at that offset. Past the
// text's end the result is textLength, leadingEdge false and widthRemaining the pixels
// beyond; otherwise widthRemaining is -1 (in 16.16).
short PixelToChar(Ptr textBuf, long textLength, Fixed slop, Fixed pixelWidth, Boolean* leadingEdge,
                  Fixed* widthRemaining, JustStyleCode styleRunPosition, Point numer, Point denom);

typedef SInt8 StyledLineBreakCode;
enum : StyledLineBreakCode {
    smBreakWord = 0,
    smBreakChar = 1,
    smBreakOverflow = 2,
};

// Where a line must break in the style run [textStart, textEnd) of a script run of textLen
// bytes, measured in the current port's font. textWidth is the width left on the line and
// comes back less the width this run takes; textOffset is non-zero on the first call for a
// line and comes back as the break's byte offset from textPtr. smBreakOverflow: the run fits
// (textOffset is textEnd). smBreakWord: the line breaks at a word boundary by the Japanese
// line rules, spaces at the break staying on the line; a run after the first whose words do
// not fit breaks at textStart. smBreakChar: on the first run of a line a word wider than the
// line breaks after the last character that fits (at least one). Breaks never fall inside a
// two-byte character. Nothing is measured without a current port: every run fits.
StyledLineBreakCode StyledLineBreak(Ptr textPtr, SInt32 textLen, SInt32 textStart, SInt32 textEnd,
                                    SInt32 flags, Fixed* textWidth, SInt32* textOffset);
