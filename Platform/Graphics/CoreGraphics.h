#pragma once
// Core Graphics: drawing contexts over Cairo, affine transforms, paths, PNG images, data
// providers, colour spaces and bitmap contexts.
//
// A context's user space follows the platform: a bitmap context has its origin at the bottom
// left with y growing upwards; the context a view draws into is flipped, origin at the top
// left with y growing downwards. Angles are in radians and turn from +x towards +y.
// Every object counts its references; CFRetain and CFRelease work on all of them.

#include <cstddef>

#include "Platform/CoreFoundation/CFData.h"
#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/Events/ToolboxTypes.h"
#include "Platform/Graphics/CGGeometry.h"

struct CGPath;
typedef const CGPath* CGPathRef;
typedef CGPath* CGMutablePathRef;
struct CGImage;
typedef CGImage* CGImageRef;
struct CGDataProvider;
typedef CGDataProvider* CGDataProviderRef;
struct CGColorSpace;
typedef CGColorSpace* CGColorSpaceRef;

// Affine transforms: x' = a x + c y + tx, y' = b x + d y + ty.
struct CGAffineTransform {
    CGFloat a, b, c, d;
    CGFloat tx, ty;
};

extern const CGAffineTransform CGAffineTransformIdentity;

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx,
                                        CGFloat ty);
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);
// t1 first, then t2.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2);
// Each of these applies its operation before t.
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle);
// The inverse, or t itself when t cannot be inverted.
CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
bool CGAffineTransformIsIdentity(CGAffineTransform t);
bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2);
CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t);
CGSize CGSizeApplyAffineTransform(CGSize size, CGAffineTransform t);
// The smallest rectangle holding the transformed corners.
CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t);

enum CGLineCap { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };
enum CGLineJoin { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };
enum CGPathDrawingMode {
    kCGPathFill = 0,
    kCGPathEOFill = 1,
    kCGPathStroke = 2,
    kCGPathFillStroke = 3,
    kCGPathEOFillStroke = 4,
};
enum CGTextDrawingMode {
    kCGTextFill = 0,
    kCGTextStroke = 1,
    kCGTextFillStroke = 2,
    kCGTextInvisible = 3,
    kCGTextFillClip = 4,
    kCGTextStrokeClip = 5,
    kCGTextFillStrokeClip = 6,
    kCGTextClip = 7,
};

// Contexts.
CFTypeID CGContextGetTypeID();
CGContextRef CGContextRetain(CGContextRef context);
void CGContextRelease(CGContextRef context);

// Saves the colours, alpha, line settings, text drawing mode, transform and clip; the path
// is not part of the state.
void CGContextSaveGState(CGContextRef context);
// Restores the last saved state; without one, does nothing.
void CGContextRestoreGState(CGContextRef context);

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef context, CGFloat angle);
void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
// From user space to the context's bottom-up device space: the identity for a new bitmap
// context, a flip for a view's context.
CGAffineTransform CGContextGetCTM(CGContextRef context);

// Components outside 0...1 are taken as the nearest bound.
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha);
void CGContextSetGrayFillColor(CGContextRef context, CGFloat gray, CGFloat alpha);
void CGContextSetGrayStrokeColor(CGContextRef context, CGFloat gray, CGFloat alpha);
// A global alpha multiplying every colour and image drawn.
void CGContextSetAlpha(CGContextRef context, CGFloat alpha);
void CGContextSetLineWidth(CGContextRef context, CGFloat width);
void CGContextSetLineCap(CGContextRef context, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef context, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef context, CGFloat limit);
void CGContextSetTextDrawingMode(CGContextRef context, CGTextDrawingMode mode);

// The context's current path; points are taken through the transform in effect when they
// are added.
void CGContextBeginPath(CGContextRef context);
void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y);
// A line from the current point, if any, to the arc's start, then the arc.
void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise);
// A line from the current point towards (x1, y1) and an arc of the radius tangent to both
// the line to (x1, y1) and the line from (x1, y1) to (x2, y2).
void CGContextAddArcToPoint(CGContextRef context, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2,
                            CGFloat radius);
void CGContextAddRect(CGContextRef context, CGRect rect);
void CGContextAddRects(CGContextRef context, const CGRect rects[], size_t count);
void CGContextAddEllipseInRect(CGContextRef context, CGRect rect);
void CGContextClosePath(CGContextRef context);
void CGContextAddPath(CGContextRef context, CGPathRef path);
bool CGContextIsPathEmpty(CGContextRef context);

// Painting the current path empties it.
void CGContextFillPath(CGContextRef context);
void CGContextEOFillPath(CGContextRef context);
void CGContextStrokePath(CGContextRef context);
void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode);
// The rectangle calls leave the current path as it is.
void CGContextFillRect(CGContextRef context, CGRect rect);
void CGContextStrokeRect(CGContextRef context, CGRect rect);
void CGContextStrokeRectWithWidth(CGContextRef context, CGRect rect, CGFloat width);
// Makes the rectangle transparent black.
void CGContextClearRect(CGContextRef context, CGRect rect);
void CGContextClipToRect(CGContextRef context, CGRect rect);
// Intersects the clip with the current path (nonzero winding) and empties the path.
void CGContextClip(CGContextRef context);
void CGContextEOClip(CGContextRef context);
// The clip's bounds in user space; an empty rectangle when nothing can be drawn.
CGRect CGContextGetClipBoundingBox(CGContextRef context);

// Paths.
CFTypeID CGPathGetTypeID();
CGMutablePathRef CGPathCreateMutable();
CGPathRef CGPathRetain(CGPathRef path);
void CGPathRelease(CGPathRef path);
// Each point is taken through the transform when one is given.
void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x,
                       CGFloat y);
void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x,
                          CGFloat y);
void CGPathAddArc(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x, CGFloat y,
                  CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
void CGPathAddArcToPoint(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x1,
                         CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius);
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* transform, CGRect rect);
void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* transform, CGRect rect);
void CGPathCloseSubpath(CGMutablePathRef path);
bool CGPathIsEmpty(CGPathRef path);
// The smallest rectangle holding the path's points and curves; CGRectNull when empty.
CGRect CGPathGetBoundingBox(CGPathRef path);

// Data providers.
typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);

CFTypeID CGDataProviderGetTypeID();
// Reads the caller's bytes in place; releaseData, when given, is called once the provider
// goes.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data);
// Reads the file a file URL names, once; null when it cannot be read.
CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);
CFDataRef CGDataProviderCopyData(CGDataProviderRef provider);

// Colour spaces.
CFTypeID CGColorSpaceGetTypeID();
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);

// Images.
enum CGColorRenderingIntent {
    kCGRenderingIntentDefault = 0,
    kCGRenderingIntentAbsoluteColorimetric,
    kCGRenderingIntentRelativeColorimetric,
    kCGRenderingIntentPerceptual,
    kCGRenderingIntentSaturation,
};

CFTypeID CGImageGetTypeID();
// Null when the provider's bytes are not a readable PNG. The decode array is not supported
// and must be null; without interpolation the image is scaled by its nearest pixels.
CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat decode[],
                                            bool shouldInterpolate, CGColorRenderingIntent intent);
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
// Scales the image into the rectangle with its first row at the rectangle's maximum y: upright
// in a bottom-up context, upside down in a view's.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
// Draws the image upright in a view's flipped context, its first row at the rectangle's top.
OSStatus HIViewDrawCGImage(CGContextRef context, const CGRect* bounds, CGImageRef image);

// Bitmap contexts.
typedef UInt32 CGBitmapInfo;
enum CGImageAlphaInfo {
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6,
    kCGImageAlphaOnly = 7,
};
// Constants rather than enumerators, so that an alpha info and a byte order combine with |.
inline constexpr CGBitmapInfo kCGBitmapAlphaInfoMask = 0x1F;
inline constexpr CGBitmapInfo kCGBitmapByteOrderMask = 0x7000;
inline constexpr CGBitmapInfo kCGBitmapByteOrderDefault = 0 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder16Little = 1 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Little = 2 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder16Big = 3 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Big = 4 << 12;
inline constexpr CGBitmapInfo kCGBitmapByteOrder16Host = kCGBitmapByteOrder16Little;
inline constexpr CGBitmapInfo kCGBitmapByteOrder32Host = kCGBitmapByteOrder32Little;

// Pixels are 32-bit words in host order, 8 bits a component: either premultiplied alpha
// first (kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host) or no alpha
// (kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Host); other layouts give null. With
// null data the context owns zeroed memory; bytesPerRow 0 takes the narrowest rows, a
// given one must hold the row and be a multiple of 4.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space,
                                   CGBitmapInfo bitmapInfo);
// The first byte of the top row; null for a context that is not a bitmap context.
void* CGBitmapContextGetData(CGContextRef context);
size_t CGBitmapContextGetWidth(CGContextRef context);
size_t CGBitmapContextGetHeight(CGContextRef context);
size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
size_t CGBitmapContextGetBitsPerPixel(CGContextRef context);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);
// A copy of the pixels as they are now.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);
