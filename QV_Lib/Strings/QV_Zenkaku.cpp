#include "QV_Lib/Strings/QV_Zenkaku.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "QV_Lib/Strings/QV_CharacterSteps.h"
#include "QV_Lib/Strings/QV_SelectionShift.h"
#include "QV_Lib/Strings/QV_WidthPasses.h"

namespace {

using qvlib::Width;

// A NUL inside an explicit length is a byte like any other, kept where it stands.
std::string_view textOf(const char* text, int length) {
    if (!text || length < 0) return {};
    return {text, length == 0 ? std::strlen(text) : static_cast<std::size_t>(length)};
}

// The converted text, or nothing when the conversion changed no byte. The selection follows
// only when both of its offsets are given.
std::optional<std::string> converted(std::string_view text, Width target, long* selStart,
                                     long* selEnd) {
    std::string result = qvlib::transliteratedWidth(text, target);
    if (result == text) return std::nullopt;
    if (selStart && selEnd) qvlib::followWidthChange(text, result, target, *selStart, *selEnd);
    return result;
}

// Katakana ァ to ミ and ム to ン stand this far after the same hiragana: the katakana row
// skips 0x7F, which is no second byte, and the hiragana row has no such gap.
constexpr unsigned kHiraganaBeforeMu = 0xA1;
constexpr unsigned kHiraganaFromMu = 0xA2;

unsigned hiraganaOf(unsigned code) {
    if (code >= 0x8340 && code <= 0x837E) return code - kHiraganaBeforeMu;
    if (code >= 0x8380 && code <= 0x8393) return code - kHiraganaFromMu;
    return code;
}

void katakanaToHiragana(std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = qvlib::characterLength(text, i);
        if (length == 2) {
            unsigned code =
                static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
            unsigned hiragana = hiraganaOf(code);
            text[i] = static_cast<char>(hiragana >> 8);
            text[i + 1] = static_cast<char>(hiragana & 0xFF);
        }
        i += length;
    }
}

}  // namespace

int ZenkakuToHankaku(const char* text, std::string& out, int length, long* selStart, long* selEnd) {
    std::optional<std::string> result =
        converted(textOf(text, length), Width::Half, selStart, selEnd);
    if (!result) return 0;
    out = std::move(*result);
    return 1;
}

int HankakuToZenkaku(const char* text, std::string& out, int length, long* selStart, long* selEnd) {
    std::string_view source = textOf(text, length);
    std::optional<std::string> result = converted(source, Width::Full, selStart, selEnd);
    // `text` may be `out`'s own buffer, so the unchanged text is copied before it is stored.
    out = result ? std::move(*result) : std::string(source);
    return result ? 1 : 0;
}

int HankakuToHiragana(const char* text, std::string& out, int length, long* selStart,
                      long* selEnd) {
    HankakuToZenkaku(text, out, length, selStart, selEnd);
    katakanaToHiragana(out);
    return 1;
}
