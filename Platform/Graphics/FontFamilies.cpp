#include "Platform/Graphics/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Platform/Graphics/FontNameFolding.h"
#include "Platform/Graphics/QuickDraw.h"

namespace qvplat {
namespace {

constexpr const char* kJapanese = "IPAGothic";

// The Mac families the framework names, and what draws them here.
std::vector<FontFamily> classicFamilies() {
    const std::string withJapanese = std::string(",") + kJapanese;
    return {
        {kFontIDOsaka, "Osaka", kJapanese, "DejaVu Sans" + withJapanese},
        {kFontIDGeneva, "Geneva", "DejaVu Sans" + withJapanese, "DejaVu Sans"},
        {kFontIDMonaco, "Monaco", "DejaVu Sans Mono" + withJapanese, "DejaVu Sans Mono"},
        {kFontIDTimes, "Times", "DejaVu Serif" + withJapanese, "DejaVu Serif"},
        {kFontIDHelvetica, "Helvetica", "DejaVu Sans" + withJapanese, "DejaVu Sans"},
        {kFontIDCourier, "Courier", "DejaVu Sans Mono" + withJapanese, "DejaVu Sans Mono"},
    };
}

// fontconfig's families, each as its names (the first is the one it is known by).
std::vector<std::vector<std::string>> installedFamilies() {
    std::vector<std::vector<std::string>> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::set<std::string> seen;
    for (int f = 0; fonts && f < fonts->nfont; ++f) {
        std::vector<std::string> names;
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[f], FC_FAMILY, n, &name) == FcResultMatch;
             ++n) {
            names.emplace_back(reinterpret_cast<const char*>(name));
        }
        if (!names.empty() && seen.insert(names.front()).second) families.push_back(names);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(families.begin(), families.end());
    return families;
}

// Installed families are numbered from their names in 1024-16383, clear of the classic
// numbers; a collision takes the next free number.
constexpr int kFirstDerivedID = 1024;
constexpr int kDerivedIDs = kFontIDOsaka - kFirstDerivedID;

FMFontFamily derivedID(const std::string& name, const std::set<FMFontFamily>& taken) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    int id = static_cast<int>(hash % kDerivedIDs);
    while (taken.count(static_cast<FMFontFamily>(kFirstDerivedID + id)))
        id = (id + 1) % kDerivedIDs;
    return static_cast<FMFontFamily>(kFirstDerivedID + id);
}

class FamilyTable {
public:
    static const FamilyTable& the() {
        static const FamilyTable table;
        return table;
    }

    const FontFamily* numbered(FMFontFamily id) const {
        auto found = byID_.find(id);
        return found == byID_.end() ? nullptr : &found->second;
    }
    std::optional<FMFontFamily> named(std::string_view name) const {
        auto found = byName_.find(foldedFontName(name));
        if (found == byName_.end()) return std::nullopt;
        return found->second;
    }

private:
    FamilyTable() {
        for (FontFamily& family : classicFamilies()) add(family, {family.name});
        std::set<FMFontFamily> taken;
        for (const auto& [id, family] : byID_) taken.insert(id);
        for (const std::vector<std::string>& names : installedFamilies()) {
            const std::string& name = names.front();
            if (byName_.count(foldedFontName(name))) continue;
            FMFontFamily id = derivedID(name, taken);
            taken.insert(id);
            add(FontFamily{id, name, name + "," + kJapanese, name + "," + kJapanese}, names);
        }
    }

    void add(const FontFamily& family, const std::vector<std::string>& names) {
        byID_.emplace(family.id, family);
        for (const std::string& name : names) byName_.emplace(foldedFontName(name), family.id);
    }

    std::map<FMFontFamily, FontFamily> byID_;
    std::map<std::string, FMFontFamily> byName_;
};

}  // namespace

const FontFamily& drawingFamily(FMFontFamily id) {
    const FontFamily* family = id == systemFont || id == applFont ? nullptr : familyNumbered(id);
    return family ? *family : *familyNumbered(kFontIDOsaka);
}

std::optional<FMFontFamily> familyNamed(std::string_view name) {
    return FamilyTable::the().named(name);
}

const FontFamily* familyNumbered(FMFontFamily id) {
    if (id == systemFont || id == applFont) id = kFontIDOsaka;
    return FamilyTable::the().numbered(id);
}

}  // namespace qvplat
