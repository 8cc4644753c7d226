#include "Platform/Graphics/CairoImages.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "Platform/Files/Files.h"

namespace qvplat {
namespace {

constexpr std::array<UInt8, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the IHDR chunk's length and type, then its width and height.
constexpr std::size_t kHeaderBytes = 8 + 8 + 8;

UInt32 bigEndian32(const UInt8* bytes) {
    return UInt32{bytes[0]} << 24 | UInt32{bytes[1]} << 16 | UInt32{bytes[2]} << 8 | bytes[3];
}

// Refuses what is plainly no PNG, or one too large to decode, before libpng sees it.
bool acceptableHeader(std::span<const UInt8> bytes) {
    if (bytes.size() < kHeaderBytes) return false;
    if (!std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return false;
    if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    UInt32 width = bigEndian32(bytes.data() + 16);
    UInt32 height = bigEndian32(bytes.data() + 20);
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           UInt64{width} * height <= kMaxImagePixels;
}

struct ByteReader {
    std::span<const UInt8> bytes;
    std::size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto& reader = *static_cast<ByteReader*>(closure);
    if (length > reader.bytes.size() - reader.offset) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader.bytes.data() + reader.offset, length);
    reader.offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto& bytes = *static_cast<std::vector<UInt8>*>(closure);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo decodes to whichever format fits the file (RGB24, ARGB32, A8, wider ones for 16-bit
// samples); everything above it works on ARGB32 only.
cairo_surface_t* asARGB32(cairo_surface_t* decoded) {
    if (cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32) return decoded;
    int width = cairo_image_surface_get_width(decoded);
    int height = cairo_image_surface_get_height(decoded);
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(converted);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    if (cairo_surface_status(converted) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(converted);
        return nullptr;
    }
    return converted;
}

}  // namespace

cairo_surface_t* readPNG(std::span<const UInt8> bytes) {
    if (!acceptableHeader(bytes)) return nullptr;
    ByteReader reader{.bytes = bytes};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    return asARGB32(decoded);
}

std::vector<UInt8> encodePNG(cairo_surface_t* surface) {
    std::vector<UInt8> bytes;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return bytes;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    return bytes;
}

OSStatus writePNG(cairo_surface_t* surface, const std::string& path) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return paramErr;
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) return ioErr;
    return noErr;
}

}  // namespace qvplat
