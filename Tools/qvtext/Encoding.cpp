#include "Tools/qvtext/Encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qvtext {

namespace {

// The command-line name of each encoding comes first, then the names other programs give it.
constexpr std::array<std::pair<std::string_view, Encoding>, 19> kNames{{
    {"sjis", Encoding::ShiftJIS},
    {"shift_jis", Encoding::ShiftJIS},
    {"shift-jis", Encoding::ShiftJIS},
    {"cp932", Encoding::ShiftJIS},
    {"ms932", Encoding::ShiftJIS},
    {"windows-31j", Encoding::ShiftJIS},
    {"macjapanese", Encoding::MacJapanese},
    {"eucjp", Encoding::EUCJP},
    {"euc-jp", Encoding::EUCJP},
    {"jis", Encoding::ISO2022JP},
    {"iso-2022-jp", Encoding::ISO2022JP},
    {"utf8", Encoding::UTF8},
    {"utf-8", Encoding::UTF8},
    {"utf16", Encoding::UTF16},
    {"utf-16", Encoding::UTF16},
    {"utf16be", Encoding::UTF16BE},
    {"utf-16be", Encoding::UTF16BE},
    {"utf16le", Encoding::UTF16LE},
    {"utf-16le", Encoding::UTF16LE},
}};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<Encoding> encodingNamed(std::string_view name) {
    for (const auto& [known, encoding] : kNames) {
        if (equalIgnoringCase(known, name)) return encoding;
    }
    return std::nullopt;
}

std::string_view nameOf(Encoding encoding) {
    for (const auto& [name, known] : kNames) {
        if (known == encoding) return name;
    }
    return "?";
}

std::string encodingNames() {
    std::string names;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (i > 0 && kNames[i - 1].second == kNames[i].second) continue;
        if (!names.empty()) names += ", ";
        names += kNames[i].first;
    }
    return names;
}

bool isUTF16(Encoding encoding) {
    return encoding == Encoding::UTF16 || encoding == Encoding::UTF16BE ||
           encoding == Encoding::UTF16LE;
}

CFStringEncoding platformEncoding(Encoding encoding) {
    switch (encoding) {
        case Encoding::ShiftJIS:
            return kCFStringEncodingShiftJIS;
        case Encoding::MacJapanese:
            return kCFStringEncodingMacJapanese;
        case Encoding::EUCJP:
            return kCFStringEncodingEUC_JP;
        case Encoding::ISO2022JP:
            return kCFStringEncodingISO_2022_JP;
        case Encoding::UTF8:
            return kCFStringEncodingUTF8;
        case Encoding::UTF16:
        case Encoding::UTF16BE:
            return kCFStringEncodingUTF16BE;
        case Encoding::UTF16LE:
            return kCFStringEncodingUTF16LE;
    }
    return kCFStringEncodingInvalidId;
}

}  // namespace qvtext
