#include "Platform/Graphics/ATSUIFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Graphics/FontFamilies.h"
#include "Platform/Graphics/FontNameFolding.h"

namespace qvplat {
namespace {

constexpr const char* kOsaka = "Osaka";

// Numbers come from the PostScript name, never 0 (which callers take for "none").
ATSUFontID numberFor(const std::string& postscriptName) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : foldedFontName(postscriptName)) hash = (hash ^ c) * 16777619u;
    return hash == 0 ? 1 : hash;
}

std::string patternString(FcPattern* pattern, const char* property) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, property, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

int patternInteger(FcPattern* pattern, const char* property, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, property, 0, &value);
    return value;
}

// A family name fits several faces: the plainest of them stands for it.
int plainness(FcPattern* face) {
    return std::abs(patternInteger(face, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) +
           patternInteger(face, FC_SLANT, FC_SLANT_ROMAN) +
           std::abs(patternInteger(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
}

// fontconfig's listing ignores blanks too: "DejaVu Sans" would list the face "DejaVuSans".
bool hasName(FcPattern* face, const char* property, const std::string& name) {
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(face, property, n, &value) == FcResultMatch; ++n) {
        if (foldedFontName(reinterpret_cast<const char*>(value)) == foldedFontName(name)) return true;
    }
    return false;
}

// The plainest face of which `property` is `name`; the caller releases it.
FcPattern* plainestFace(const char* property, const std::string& name) {
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, property, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                            FC_POSTSCRIPT_NAME, nullptr);
    FcFontSet* faces = FcFontList(nullptr, query, objects);
    FcPattern* best = nullptr;
    for (int f = 0; faces && f < faces->nfont; ++f) {
        FcPattern* face = faces->fonts[f];
        if (!hasName(face, property, name)) continue;
        if (!best || plainness(face) < plainness(best)) best = face;
    }
    if (best) FcPatternReference(best);
    if (faces) FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    return best;
}

class FontTable {
public:
    static FontTable& the() {
        static FontTable table;
        return table;
    }

    ATSUFontID osaka() const { return osaka_; }

    const PangoFontDescription* description(ATSUFontID font) const {
        auto found = fonts_.find(font);
        return found == fonts_.end() ? nullptr : found->second;
    }

    // Names looked up once: a view may select the same fonts on every redraw.
    std::optional<ATSUFontID> find(const std::string& name, FontNameCode code) {
        auto key = std::make_pair(code, foldedFontName(name));
        auto found = lookedUp_.find(key);
        if (found != lookedUp_.end()) return found->second;
        return lookedUp_[key] = lookUp(name, code);
    }

private:
    FontTable() {
        // Osaka draws Latin letters in the Latin font, the rest in the Japanese one.
        PangoFontDescription* osaka = pango_font_description_new();
        pango_font_description_set_family(osaka,
                                          drawingFamily(kFontIDOsaka).narrowFamilies.c_str());
        osaka_ = numberFor(kOsaka);
        fonts_.emplace(osaka_, osaka);
        names_.emplace(osaka_, kOsaka);
    }

    std::optional<ATSUFontID> lookUp(const std::string& name, FontNameCode code) {
        if (foldedFontName(name) == foldedFontName(kOsaka) && code != kFontFullName) return osaka_;
        for (const char* property : propertiesFor(code)) {
            if (FcPattern* face = plainestFace(property, name)) {
                ATSUFontID font = add(face);
                FcPatternDestroy(face);
                return font;
            }
        }
        return std::nullopt;
    }

    static std::vector<const char*> propertiesFor(FontNameCode code) {
        switch (code) {
            case kFontFamilyName:
                return {FC_FAMILY};
            case kFontFullName:
                return {FC_FULLNAME};
            case kFontPostscriptName:
                return {FC_POSTSCRIPT_NAME};
            case kFontNoNameCode:
                return {FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FAMILY};
            default:
                return {};
        }
    }

    // Characters the face lacks (Japanese, mostly) fall back to the Japanese font.
    ATSUFontID add(FcPattern* face) {
        std::string postscriptName = patternString(face, FC_POSTSCRIPT_NAME);
        if (postscriptName.empty()) postscriptName = patternString(face, FC_FAMILY);
        ATSUFontID font = numberFor(postscriptName);
        while (names_.count(font) && names_[font] != postscriptName) ++font;
        if (names_.count(font)) return font;
        PangoFontDescription* description = pango_fc_font_description_from_pattern(face, FALSE);
        std::string families =
            patternString(face, FC_FAMILY) + "," + drawingFamily(kFontIDOsaka).wideFamilies;
        pango_font_description_set_family(description, families.c_str());
        names_.emplace(font, postscriptName);
        fonts_.emplace(font, description);
        return font;
    }

    ATSUFontID osaka_ = 0;
    std::map<ATSUFontID, PangoFontDescription*> fonts_;
    std::map<ATSUFontID, std::string> names_;
    std::map<std::pair<FontNameCode, std::string>, std::optional<ATSUFontID>> lookedUp_;
};

}  // namespace

std::optional<ATSUFontID> findFont(std::string_view name, FontNameCode code) {
    if (name.empty()) return std::nullopt;
    return FontTable::the().find(std::string(name), code);
}

const PangoFontDescription* fontDescription(ATSUFontID font) {
    return FontTable::the().description(font);
}

ATSUFontID defaultFont() { return FontTable::the().osaka(); }

}  // namespace qvplat

OSStatus ATSUFindFontFromName(const void* name, ByteCount length, FontNameCode code,
                              FontPlatformCode, FontScriptCode, FontLanguageCode,
                              ATSUFontID* outFont) {
    if (!name || !outFont) return paramErr;
    std::optional<ATSUFontID> font =
        qvplat::findFont(std::string_view(static_cast<const char*>(name), length), code);
    if (!font) return kATSUInvalidFontErr;
    *outFont = *font;
    return noErr;
}
