#include "Platform/HIToolbox/ScrapText.h"

#include <cstring>
#include <vector>

#include "Platform/CoreFoundation/CoreFoundation.h"

namespace qvplat {
namespace {

// The string's characters as bytes of the encoding, '?' standing for what it cannot hold.
std::string bytesOf(CFStringRef string, CFStringEncoding encoding) {
    const CFRange all = CFRangeMake(0, CFStringGetLength(string));
    CFIndex needed = 0;
    CFStringGetBytes(string, all, encoding, '?', false, nullptr, 0, &needed);
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    CFStringGetBytes(string, all, encoding, '?', false, reinterpret_cast<UInt8*>(bytes.data()),
                     needed, nullptr);
    return bytes;
}

}  // namespace

std::optional<std::string> unicodeFlavorOf(std::span<const UInt8> text) {
    CFStringRef string =
        CFStringCreateWithBytes(nullptr, text.data(), static_cast<CFIndex>(text.size()),
                                kCFStringEncodingMacJapanese, false);
    if (!string) return std::nullopt;
    std::vector<UniChar> units(static_cast<std::size_t>(CFStringGetLength(string)));
    CFStringGetCharacters(string, CFRangeMake(0, CFStringGetLength(string)), units.data());
    CFRelease(string);
    std::string bytes(units.size() * sizeof(UniChar), '\0');
    if (!units.empty()) std::memcpy(bytes.data(), units.data(), bytes.size());
    return bytes;
}

std::optional<std::string> textFlavorOf(std::span<const UInt8> unicode) {
    if (unicode.size() % sizeof(UniChar) != 0) return std::nullopt;
    std::vector<UniChar> units(unicode.size() / sizeof(UniChar));
    if (!units.empty()) std::memcpy(units.data(), unicode.data(), unicode.size());
    CFStringRef string =
        CFStringCreateWithCharacters(nullptr, units.data(), static_cast<CFIndex>(units.size()));
    if (!string) return std::nullopt;
    std::string text = bytesOf(string, kCFStringEncodingMacJapanese);
    CFRelease(string);
    return text;
}

}  // namespace qvplat
