#pragma once
// The images of an icon family file: a big-endian header ('icns', the whole length), then
// elements of a type, their own length (header included) and data. The elements holding PNG
// images are read; the older raw, run-length and mask elements, and the JPEG 2000 images some
// writers put in the PNG elements, are skipped. Private to Platform/.

#include <span>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Media/IconImage.h"

namespace qvplat {

// No element type holds an image larger than this on either side.
inline constexpr int kMaxIconSide = 1024;

// noErr with at least one image, or noIconDataAvailableErr for bytes that are no icon family
// (a header or element running past the end, a PNG element that does not decode or claims to
// be larger than kMaxIconSide) or that hold no readable image. Of elements of one type, the
// first counts.
OSErr readIconFamily(std::span<const UInt8> bytes, std::vector<IconImage>& images);

}  // namespace qvplat
