#pragma once
// The font families behind the Font Manager's numbers: for each, its name and the fontconfig
// families that draw its two-byte (Japanese) and one-byte (Latin, half-width kana)
// characters. Private to Platform/.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Graphics/Fonts.h"

namespace qvplat {

struct FontFamily {
    FMFontFamily id;
    // UTF-8.
    std::string name;
    // Pango family lists, most wanted first.
    std::string wideFamilies;
    std::string narrowFamilies;
};

// The family a port's font number draws with: systemFont, applFont and numbers no family
// has draw with Osaka, as the platform substitutes the application font.
const FontFamily& drawingFamily(FMFontFamily id);

// The family of a UTF-8 name, compared without regard to ASCII case.
std::optional<FMFontFamily> familyNamed(std::string_view name);
// Null for a number no family has; systemFont and applFont name Osaka.
const FontFamily* familyNumbered(FMFontFamily id);

}  // namespace qvplat
