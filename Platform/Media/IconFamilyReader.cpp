#include "Platform/Media/IconFamilyReader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Platform/Files/BigEndianBytes.h"
#include "Platform/Graphics/CairoImages.h"
#include "Platform/Media/Icons.h"

namespace qvplat {
namespace {

constexpr std::size_t kHeaderSize = 8;

// ic07 128, ic08 256, ic09 512, ic10 1024 (512 at twice the density), ic11 64 (32 at twice),
// ic12 128 (64 at twice), ic13 512 (256 at twice), ic14 1024 (512 at twice), icp4 16,
// icp5 32, icp6 64.
constexpr std::array<OSType, 11> kImageTypes{'ic07', 'ic08', 'ic09', 'ic10', 'ic11', 'ic12',
                                             'ic13', 'ic14', 'icp4', 'icp5', 'icp6'};

constexpr std::array<UInt8, 8> kPNGSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<UInt8, 12> kJPEG2000Signature{0,   0,   0,    12,   'j',  'P',
                                                   ' ', ' ', '\r', '\n', 0x87, '\n'};

template <std::size_t N>
bool startsWith(std::span<const UInt8> bytes, const std::array<UInt8, N>& prefix) {
    return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool isImageType(OSType type) {
    return std::find(kImageTypes.begin(), kImageTypes.end(), type) != kImageTypes.end();
}

// The size the PNG's header chunk claims is checked before decoding: a few bytes can claim an
// image of any size, and a family holds many elements.
bool claimsIconSize(std::span<const UInt8> png) {
    constexpr std::size_t kWidthOffset = 16, kHeightOffset = 20;
    if (png.size() < kHeightOffset + 4) return false;
    if (readBigEndian32(png, 12) != 'IHDR') return false;
    const UInt32 width = readBigEndian32(png, kWidthOffset);
    const UInt32 height = readBigEndian32(png, kHeightOffset);
    return width <= kMaxIconSide && height <= kMaxIconSide;
}

enum class Element { Read, Skipped, Malformed };

Element readImage(std::span<const UInt8> data, std::vector<IconImage>& images) {
    if (startsWith(data, kJPEG2000Signature)) return Element::Skipped;
    if (!startsWith(data, kPNGSignature) || !claimsIconSize(data)) return Element::Malformed;
    cairo_surface_t* surface = readPNG(data);
    if (!surface) return Element::Malformed;
    images.emplace_back(surface);
    return Element::Read;
}

}  // namespace

OSErr readIconFamily(std::span<const UInt8> bytes, std::vector<IconImage>& images) {
    if (bytes.size() < kHeaderSize || readBigEndian32(bytes, 0) != 'icns')
        return noIconDataAvailableErr;
    const UInt32 length = readBigEndian32(bytes, 4);
    if (length < kHeaderSize || length > bytes.size()) return noIconDataAvailableErr;
    bytes = bytes.first(length);

    std::vector<IconImage> found;
    std::vector<OSType> seen;
    for (std::size_t offset = kHeaderSize; offset < bytes.size();) {
        if (bytes.size() - offset < kHeaderSize) return noIconDataAvailableErr;
        const OSType type = readBigEndian32(bytes, offset);
        const UInt32 size = readBigEndian32(bytes, offset + 4);
        if (size < kHeaderSize || size > bytes.size() - offset) return noIconDataAvailableErr;
        if (isImageType(type) && std::find(seen.begin(), seen.end(), type) == seen.end()) {
            seen.push_back(type);
            const auto data = bytes.subspan(offset + kHeaderSize, size - kHeaderSize);
            if (readImage(data, found) == Element::Malformed) return noIconDataAvailableErr;
        }
        offset += size;
    }
    if (found.empty()) return noIconDataAvailableErr;
    images = std::move(found);
    return noErr;
}

}  // namespace qvplat
