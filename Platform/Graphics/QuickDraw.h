#pragma once
// QuickDraw: graphics ports and offscreen graphics worlds over Cairo image surfaces, with the
// port's drawing state (pen, colours, background pattern, text font, face, size and mode, clip
// and visible regions, bottleneck procedures), regions, rectangles, CopyBits with its transfer
// modes and scaling, the graphics devices' pixel maps, and pictures held in resource files.
// Pixels are always 32-bit ARGB; a world's depth is kept as its pixel map's pixelSize.
// Coordinates are the port's local coordinates: its bounds' top-left is the surface's (0, 0).

#include <cstddef>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Events/ToolboxTypes.h"
#include "Platform/HIToolbox/MacWindows.h"

struct RGBColor {
    UInt16 red;
    UInt16 green;
    UInt16 blue;
};

// An 8 x 8 one-bit pattern, row by row, the high bit leftmost: a set bit is drawn in the
// foreground colour, a clear bit in the background colour.
struct Pattern {
    UInt8 pat[8];
};

struct FontInfo {
    short ascent;
    short descent;
    short widMax;
    short leading;
};

// A block of pixels: baseAddr's first row is bounds.top. The high bit of rowBytes marks a
// pixel map, whose record starts as a bit map does.
struct BitMap {
    Ptr baseAddr;
    short rowBytes;
    Rect bounds;
};

struct PixMap {
    Ptr baseAddr;
    short rowBytes;
    Rect bounds;
    short pixelType;
    short pixelSize;
    short cmpCount;
    short cmpSize;
};
typedef PixMap* PixMapPtr;
typedef PixMapPtr* PixMapHandle;

// CopyBits reads a pixel map through its bit map prefix.
static_assert(offsetof(PixMap, baseAddr) == offsetof(BitMap, baseAddr));
static_assert(offsetof(PixMap, rowBytes) == offsetof(BitMap, rowBytes));
static_assert(offsetof(PixMap, bounds) == offsetof(BitMap, bounds));

enum : short {
    kPixMapRowBytesFlag = static_cast<short>(0x8000),
    kRowBytesMask = 0x3FFF,
};

// A pixel pattern: an old-style one-bit pattern drawn in the port's colours (patType 0) or a
// solid colour (patType 2, made by MakeRGBPat).
struct PixPat {
    short patType;
    Pattern pat1Data;
    RGBColor rgb;
};
typedef PixPat* PixPatPtr;
typedef PixPatPtr* PixPatHandle;

enum : short {
    kOldPatternType = 0,
    kRGBPatternType = 2,
};

// Pictures: a frame and an image (see PictureFormat.md).
struct Picture;
typedef Picture* PicPtr;
typedef PicPtr* PicHandle;

// The colour table a world may be given; only null is accepted.
struct ColorTable;
typedef ColorTable* CTabPtr;
typedef CTabPtr* CTabHandle;

// The port record; GrafPtr, CGrafPtr and GWorldPtr name the same record.
struct CGrafPort;
typedef CGrafPort* CGrafPtr;
typedef CGrafPtr GrafPtr;
typedef CGrafPtr GWorldPtr;

typedef GrafPtr* PortHandle;

// Text bottlenecks. DrawText and the text measuring calls go through the port's record; a
// port without one uses StdText and StdTxMeas.
typedef void (*QDTextProcPtr)(short byteCount, const void* textBuf, Point numer, Point denom);
typedef short (*QDTxMeasProcPtr)(short byteCount, const void* textAddr, Point* numer, Point* denom,
                                 FontInfo* info);
typedef QDTextProcPtr QDTextUPP;
typedef QDTxMeasProcPtr QDTxMeasUPP;
// Procedures are called directly here, so a descriptor is the procedure itself.
inline QDTextUPP NewQDTextUPP(QDTextProcPtr proc) { return proc; }
inline QDTxMeasUPP NewQDTxMeasUPP(QDTxMeasProcPtr proc) { return proc; }
inline void DisposeQDTextUPP(QDTextUPP) {}
inline void DisposeQDTxMeasUPP(QDTxMeasUPP) {}

struct CQDProcs {
    QDTextUPP textProc;
    QDTxMeasUPP txMeasProc;
};
typedef CQDProcs* CQDProcsPtr;

void StdText(short byteCount, const void* textBuf, Point numer, Point denom);
short StdTxMeas(short byteCount, const void* textAddr, Point* numer, Point* denom, FontInfo* info);
// Fills the record with the standard procedures.
void SetStdCProcs(CQDProcs* procs);
// The record the port's drawing goes through; null means the standard procedures.
CQDProcsPtr GetPortGrafProcs(CGrafPtr port);
void SetPortGrafProcs(CGrafPtr port, CQDProcsPtr procs);

// The status of the last QuickDraw call that reports one.
OSErr QDError();

// The current port. SetPort, SetGWorld and QDSwapPort change it; there is none at first.
void GetPort(GrafPtr* port);
void SetPort(GrafPtr port);
CGrafPtr GetQDGlobalsThePort();
// Makes newPort current and answers whether the current port was a different one.
Boolean QDSwapPort(CGrafPtr newPort, CGrafPtr* oldPortPtr);

// The current port and device. A world brings its own device; for any other port a null
// device means the main device.
void GetGWorld(CGrafPtr* port, GDHandle* gdh);
void SetGWorld(CGrafPtr port, GDHandle gdh);

// Offscreen graphics worlds.
typedef UInt32 GWorldFlags;
enum : GWorldFlags {
    pixelsLocked = 1u << 7,
    noNewDevice = 1u << 0,
    useTempMem = 1u << 2,
    keepLocal = 1u << 3,
};
enum : OSErr {
    cDepthErr = -157,
};
// Depths 1, 8, 16 and 32 (0 takes the main device's). The pixels start white.
OSErr NewGWorld(GWorldPtr* offscreenGWorld, short pixelDepth, const Rect* boundsRect,
                CTabHandle cTable, GDHandle aGDevice, GWorldFlags flags);
void DisposeGWorld(GWorldPtr offscreenGWorld);
PixMapHandle GetGWorldPixMap(GWorldPtr offscreenGWorld);
GDHandle GetGWorldDevice(GWorldPtr offscreenGWorld);
// While a pixel map is locked its base address stays where it is (a window's port follows
// the window's size only while unlocked). CopyBits needs no lock.
Boolean LockPixels(PixMapHandle pm);
void UnlockPixels(PixMapHandle pm);
Ptr GetPixBaseAddr(PixMapHandle pm);
short GetPixDepth(PixMapHandle pm);

Rect* GetPortBounds(CGrafPtr port, Rect* rect);
PixMapHandle GetPortPixMap(CGrafPtr port);
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);

// Transfer modes.
enum : short {
    srcCopy = 0,
    srcOr = 1,
    srcXor = 2,
    srcBic = 3,
    notSrcCopy = 4,
    notSrcOr = 5,
    notSrcXor = 6,
    notSrcBic = 7,
    patCopy = 8,
    patOr = 9,
    patXor = 10,
    patBic = 11,
    notPatCopy = 12,
    notPatOr = 13,
    notPatXor = 14,
    notPatBic = 15,
    transparent = 36,
};
// Copies srcRect of one port's pixels to dstRect of another's (or the same), scaled, through
// the destination port's clip and visible regions and the mask. srcCopy, srcOr, srcXor,
// srcBic and transparent; bit maps must come from GetPortBitMapForCopyBits.
void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, short mode, RgnHandle maskRgn);

// Regions.
RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void CopyRgn(RgnHandle srcRgn, RgnHandle dstRgn);
void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom);
void RectRgn(RgnHandle rgn, const Rect* r);
void OffsetRgn(RgnHandle rgn, short dh, short dv);
void SectRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void UnionRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void DiffRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
void XorRgn(RgnHandle srcRgnA, RgnHandle srcRgnB, RgnHandle dstRgn);
Boolean EmptyRgn(RgnHandle rgn);
Boolean EqualRgn(RgnHandle rgnA, RgnHandle rgnB);
Boolean PtInRgn(Point pt, RgnHandle rgn);
Boolean RectInRgn(const Rect* r, RgnHandle rgn);
Rect* GetRegionBounds(RgnHandle region, Rect* bounds);

// The current port's clip region (copied in and out), and the ports' regions.
void GetClip(RgnHandle rgn);
void SetClip(RgnHandle rgn);
void ClipRect(const Rect* r);
RgnHandle GetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
void SetPortClipRegion(CGrafPtr port, RgnHandle clipRgn);
RgnHandle GetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);
void SetPortVisibleRegion(CGrafPtr port, RgnHandle visRgn);

// Rectangles: the bottom and right edges are outside.
void SetRect(Rect* r, short left, short top, short right, short bottom);
void OffsetRect(Rect* r, short dh, short dv);
void InsetRect(Rect* r, short dh, short dv);
// The intersection; false and an empty rectangle when there is none.
Boolean SectRect(const Rect* src1, const Rect* src2, Rect* dstRect);
void UnionRect(const Rect* src1, const Rect* src2, Rect* dstRect);
Boolean EqualRect(const Rect* rect1, const Rect* rect2);
Boolean EmptyRect(const Rect* r);
Boolean PtInRect(Point pt, const Rect* r);

// Drawing in the current port, through its clip and visible regions. EraseRect fills with the
// background pattern; PaintRect, FrameRect and lines use the pen's mode and the foreground
// colour; InvertRect inverts each pixel's colour.
void EraseRect(const Rect* r);
void PaintRect(const Rect* r);
void FrameRect(const Rect* r);
void InvertRect(const Rect* r);
void EraseRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);

// The pen: its position, the size of the rectangle it draws hanging below and to the right of
// that position, and its transfer mode (patCopy to notPatBic).
void MoveTo(short h, short v);
void Move(short dh, short dv);
void LineTo(short h, short v);
void Line(short dh, short dv);
void GetPen(Point* pt);
void PenSize(short width, short height);
void PenMode(short mode);
void PenNormal();

// Colours.
void RGBForeColor(const RGBColor* color);
void RGBBackColor(const RGBColor* color);
void GetForeColor(RGBColor* color);
void GetBackColor(RGBColor* color);
enum : long {
    whiteColor = 30,
    blackColor = 33,
    yellowColor = 69,
    magentaColor = 137,
    redColor = 205,
    cyanColor = 273,
    greenColor = 341,
    blueColor = 409,
};
void ForeColor(long color);
void BackColor(long color);

// Patterns.
PixPatHandle NewPixPat();
void DisposePixPat(PixPatHandle pp);
void CopyPixPat(PixPatHandle srcPP, PixPatHandle dstPP);
void MakeRGBPat(PixPatHandle pp, const RGBColor* myColor);
// The port keeps a copy of the pattern, so the caller may dispose of it.
void BackPixPat(PixPatHandle pp);
void BackPat(const Pattern* pat);
// Copies the port's background pattern into backPattern and answers it.
PixPatHandle GetPortBackPixPattern(CGrafPtr port, PixPatHandle backPattern);

// Text state; drawing and measuring go through the port's bottlenecks.
typedef unsigned char Style;
typedef short StyleParameter;
enum : Style {
    normal = 0,
    bold = 1,
    italic = 2,
    underline = 4,
    outline = 8,
    shadow = 0x10,
    condense = 0x20,
    extend = 0x40,
};
enum : short {
    systemFont = 0,
    applFont = 1,
};
void TextFont(short font);
void TextFace(StyleParameter face);
void TextSize(short size);
void TextMode(short mode);
short GetPortTextFont(CGrafPtr port);
Style GetPortTextFace(CGrafPtr port);
short GetPortTextSize(CGrafPtr port);
short GetPortTextMode(CGrafPtr port);
SInt32 GetPortPenMode(CGrafPtr port);
void SetPortPenMode(CGrafPtr port, SInt32 penMode);
RGBColor* GetPortForeColor(CGrafPtr port, RGBColor* foreColor);
RGBColor* GetPortBackColor(CGrafPtr port, RGBColor* backColor);
Point* GetPortPenLocation(CGrafPtr port, Point* penLocation);

// A window's port: made on first use, sized to the window's content and following its size,
// gone with the window.
CGrafPtr GetWindowPort(WindowRef window);
WindowRef GetWindowFromPort(CGrafPtr port);
// Between screen coordinates and the current port's: a window's port has its origin at the
// top-left of the window's content, and any other port's coordinates are the screen's.
void GlobalToLocal(Point* point);
void LocalToGlobal(Point* point);

// Graphics devices. The current device is the main device until SetGDevice or SetGWorld.
GDHandle GetGDevice();
void SetGDevice(GDHandle gdh);
PixMapHandle GetGDevPixMap(GDHandle gdh);

// Pictures: 'PICT' resources of the open resource files. DrawPicture scales the picture's
// frame onto dstRect of the current port; a malformed picture draws nothing.
PicHandle GetPicture(short pictureID);
void DrawPicture(PicHandle myPicture, const Rect* dstRect);
void KillPicture(PicHandle myPicture);
Rect* QDGetPictureBounds(PicHandle picH, Rect* outRect);
