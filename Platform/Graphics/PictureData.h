#pragma once
// The bytes of a picture: a signature, the picture's frame and PNG image bytes (see
// PictureFormat.md). Private to Platform/.

#include <optional>
#include <span>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

inline constexpr OSType kPictureSignature = 'QDpn';
inline constexpr std::size_t kPictureHeaderSize = 12;

struct PictureData {
    Rect frame;
    std::span<const UInt8> png;
};

// The frame and image bytes, or nothing for bytes without the signature, a whole header, a
// frame that is not empty and any image bytes. The PNG itself is checked when it is decoded.
std::optional<PictureData> parsePicture(std::span<const UInt8> bytes);
std::vector<UInt8> encodePicture(const Rect& frame, std::span<const UInt8> png);

}  // namespace qvplat
