#pragma once
// The fonts ATSUI names by ATSUFontID: fontconfig's faces, found by name and numbered from
// their PostScript names, so the same fonts give the same numbers. Private to Platform/.

#include <optional>
#include <string_view>

#include "Platform/Graphics/ATSUnicode.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace qvplat {

// The face whose name of that kind (family, full or PostScript name; kFontNoNameCode: any
// of them) is `name`, in UTF-8 and without regard to case.
std::optional<ATSUFontID> findFont(std::string_view name, FontNameCode code);
// How Pango draws the font (no size set), or null for a number no font has.
const PangoFontDescription* fontDescription(ATSUFontID font);
// The font of a style that names none: Osaka, the Japanese system font.
ATSUFontID defaultFont();

}  // namespace qvplat
