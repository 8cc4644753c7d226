#include "Platform/Graphics/TextWidthCache.h"

#include <string>
#include <unordered_map>

#include "Platform/Graphics/PortTextLayout.h"

namespace qvplat {
namespace {

constexpr std::size_t kMaxEntries = 4096;
// Long texts are rarely measured twice and would make the keys costly.
constexpr std::size_t kMaxCachedBytes = 256;

std::string keyOf(std::span<const UInt8> bytes, const TextStyle& style) {
    std::string key;
    key.reserve(sizeof style + bytes.size());
    key.append(reinterpret_cast<const char*>(&style.font), sizeof style.font);
    key.append(reinterpret_cast<const char*>(&style.face), sizeof style.face);
    key.append(reinterpret_cast<const char*>(&style.size), sizeof style.size);
    key.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return key;
}

}  // namespace

int cachedTextWidth(std::span<const UInt8> bytes, const TextStyle& style) {
    if (bytes.size() > kMaxCachedBytes) return PortTextLayout(bytes, style).width();
    static std::unordered_map<std::string, int> widths;
    std::string key = keyOf(bytes, style);
    if (auto found = widths.find(key); found != widths.end()) return found->second;
    if (widths.size() >= kMaxEntries) widths.clear();
    int width = PortTextLayout(bytes, style).width();
    widths.emplace(std::move(key), width);
    return width;
}

}  // namespace qvplat
