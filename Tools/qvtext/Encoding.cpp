#include "Tools/qvtext/Encoding.h"

#include <array>
#include <utility>

namespace qvtext {

namespace {

constexpr std::array<std::pair<std::string_view, Encoding>, 7> kNames{{
    {"sjis", Encoding::ShiftJIS},
    {"macjapanese", Encoding::MacJapanese},
    {"jis", Encoding::ISO2022JP},
    {"utf8", Encoding::UTF8},
    {"utf16", Encoding::UTF16},
    {"utf16be", Encoding::UTF16BE},
    {"utf16le", Encoding::UTF16LE},
}};

}  // namespace

std::optional<Encoding> encodingNamed(std::string_view name) {
    for (const auto& [known, encoding] : kNames) {
        if (known == name) return encoding;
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
    for (const auto& [name, encoding] : kNames) {
        if (!names.empty()) names += ", ";
        names += name;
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
