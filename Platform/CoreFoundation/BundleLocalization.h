#pragma once
// Choosing among a bundle's localizations by the user's languages. Private to Platform/.

#include <string>
#include <string_view>
#include <vector>

namespace qvplat {

// The user's languages, most wanted first: the entries of LANGUAGE (colon-separated), then
// the locale of LC_ALL, LC_MESSAGES or LANG (the first one set), each without its codeset
// or modifier ("ja_JP.UTF-8" -> "ja_JP"). The C and POSIX locales name no language.
std::vector<std::string> preferredLanguages();

// The entries of `available` (localization names such as "ja", "en_GB", "Japanese") that
// serve `wanted`, in the order of `wanted`: for each wanted language, an exact match first
// (ignoring '-' against '_'), then the entries of the same language. Legacy English names
// ("Japanese", "English", ...) stand for their language codes.
std::vector<std::string> matchLocalizations(const std::vector<std::string>& available,
                                            const std::vector<std::string>& wanted);

}  // namespace qvplat
