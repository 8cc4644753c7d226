#include "Platform/CoreFoundation/BundleLocalization.h"

#include <algorithm>
#include <cstdlib>

namespace qvplat {
namespace {

struct LegacyName {
    std::string_view name;
    std::string_view code;
};
// The names older bundles give their .lproj folders.
constexpr LegacyName kLegacyNames[] = {
    {"English", "en"}, {"Japanese", "ja"}, {"French", "fr"}, {"German", "de"},
    {"Italian", "it"}, {"Spanish", "es"},  {"Dutch", "nl"},  {"Swedish", "sv"},
    {"Danish", "da"},  {"Finnish", "fi"},  {"Korean", "ko"}, {"Chinese", "zh"},
};

// "ja-JP" and "ja_JP" as one form, a legacy name as its code.
std::string canonical(std::string_view name) {
    for (const LegacyName& legacy : kLegacyNames) {
        if (legacy.name == name) return std::string(legacy.code);
    }
    std::string form(name);
    std::replace(form.begin(), form.end(), '-', '_');
    return form;
}

std::string_view languageOf(std::string_view form) { return form.substr(0, form.find('_')); }

// "ja_JP.UTF-8@mod" -> "ja_JP"; nothing for the C locale.
std::string localeLanguage(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    return std::string(locale);
}

void addOnce(std::vector<std::string>& list, std::string entry) {
    if (!entry.empty() && std::find(list.begin(), list.end(), entry) == list.end()) {
        list.push_back(std::move(entry));
    }
}

}  // namespace

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            std::size_t colon = rest.find(':');
            addOnce(languages, localeLanguage(rest.substr(0, colon)));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(name);
        if (locale && *locale) {
            addOnce(languages, localeLanguage(locale));
            break;
        }
    }
    return languages;
}

std::vector<std::string> matchLocalizations(const std::vector<std::string>& available,
                                            const std::vector<std::string>& wanted) {
    std::vector<std::string> matches;
    for (const std::string& language : wanted) {
        const std::string want = canonical(language);
        for (const std::string& name : available) {
            if (canonical(name) == want) addOnce(matches, name);
        }
        for (const std::string& name : available) {
            if (languageOf(canonical(name)) == languageOf(want)) addOnce(matches, name);
        }
    }
    return matches;
}

}  // namespace qvplat
