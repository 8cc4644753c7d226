// Reading and writing the picture's header.

#include "Platform/Graphics/PictureData.h"

#include "Platform/Files/BigEndianBytes.h"

namespace qvplat {

std::optional<PictureData> parsePicture(std::span<const UInt8> bytes) {
    if (bytes.size() <= kPictureHeaderSize) return std::nullopt;
    if (readBigEndian32(bytes, 0) != kPictureSignature) return std::nullopt;
    auto edge = [&](std::size_t offset) {
        return static_cast<short>(readBigEndian16(bytes, offset));
    };
    const Rect frame{.top = edge(4), .left = edge(6), .bottom = edge(8), .right = edge(10)};
    if (frame.bottom <= frame.top || frame.right <= frame.left) return std::nullopt;
    return PictureData{frame, bytes.subspan(kPictureHeaderSize)};
}

std::vector<UInt8> encodePicture(const Rect& frame, std::span<const UInt8> png) {
    std::vector<UInt8> bytes;
    appendBigEndian32(bytes, kPictureSignature);
    for (short edge : {frame.top, frame.left, frame.bottom, frame.right}) {
        appendBigEndian16(bytes, static_cast<std::uint16_t>(edge));
    }
    bytes.insert(bytes.end(), png.begin(), png.end());
    return bytes;
}

}  // namespace qvplat
