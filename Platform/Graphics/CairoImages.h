#pragma once
// PNG images in and out of Cairo image surfaces, shared by the Core Graphics and QuickDraw
// managers. Private to Platform/.

#include <span>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qvplat {

// Images wider or taller than this, or of more pixels than kMaxImagePixels, are refused
// before any pixel memory is taken: a PNG header can claim any size.
inline constexpr UInt32 kMaxImageSide = 16384;
inline constexpr UInt64 kMaxImagePixels = UInt64{1} << 25;

// Decodes PNG bytes into a new ARGB32 image surface (premultiplied alpha), which the caller
// destroys; null for bytes that are not a whole, readable PNG of an acceptable size.
cairo_surface_t* readPNG(std::span<const UInt8> bytes);

// Encodes an image surface as PNG bytes; empty when the surface cannot be encoded.
std::vector<UInt8> encodePNG(cairo_surface_t* surface);

// Writes an image surface to a PNG file: noErr, paramErr for no surface or one in an error
// state, ioErr when the file cannot be written.
OSStatus writePNG(cairo_surface_t* surface, const std::string& path);

}  // namespace qvplat
