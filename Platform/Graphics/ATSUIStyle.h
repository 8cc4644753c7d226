#pragma once
// The record behind ATSUStyle: the attributes set on it, each kept as the bytes it was given.
// Private to Platform/.

#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/ATSUnicode.h"

typedef struct _PangoFontDescription PangoFontDescription;

struct OpaqueATSUStyle final : qvplat::Object {
public:
    static CFTypeID typeID();
    static OpaqueATSUStyle* create() { return new OpaqueATSUStyle; }

    std::map<ATSUAttributeTag, std::vector<unsigned char>>& attributes() { return attributes_; }
    const std::map<ATSUAttributeTag, std::vector<unsigned char>>& attributes() const {
        return attributes_;
    }

    template <class T>
    std::optional<T> value(ATSUAttributeTag tag) const {
        auto found = attributes_.find(tag);
        if (found == attributes_.end() || found->second.size() != sizeof(T)) return std::nullopt;
        T value;
        std::memcpy(&value, found->second.data(), sizeof(T));
        return value;
    }

private:
    OpaqueATSUStyle() : Object(typeID()) {}

    std::map<ATSUAttributeTag, std::vector<unsigned char>> attributes_;
};

namespace qvplat {

// The style record of a reference, or null when it is none.
OpaqueATSUStyle* styleCast(ATSUStyle ref);

// What a style draws with; a null style has every default.
inline constexpr Fixed kDefaultATSUSize = 12 << 16;
// A new description (the caller frees it) of the style's font, size, weight and slant.
PangoFontDescription* styleFontDescription(const OpaqueATSUStyle* style);
// The style's colour, or none for one drawn in the context's fill colour.
std::optional<ATSURGBAlphaColor> styleColour(const OpaqueATSUStyle* style);

}  // namespace qvplat
