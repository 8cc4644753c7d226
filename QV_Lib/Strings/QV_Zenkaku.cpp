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
                                     long* selEnd, qvlib::PieceStep finish = nullptr) {
    std::string result = qvlib::transliteratedWidth(text, target, finish);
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

// Katakana are the codes of first byte 0x83, so the walk goes from one byte of that value to
// the next, as memchr finds them, and asks only there whether a character starts.
void katakanaToHiragana(char* bytes, std::size_t size) {
    constexpr char kKatakanaFirstByte = '\x83';
    const std::string_view text(bytes, size);
    // A character starts here.
    std::size_t boundary = 0;
    while (boundary + 1 < size) {
        const void* found = std::memchr(bytes + boundary, kKatakanaFirstByte, size - 1 - boundary);
        if (!found) break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
        if (!qvlib::startsCharacter(text, boundary, at)) {
            // The second byte of a character, which ends there.
            boundary = at + 1;
            continue;
        }
        const unsigned code = 0x8300 | static_cast<unsigned char>(bytes[at + 1]);
        const unsigned hiragana = hiraganaOf(code);
        bytes[at] = static_cast<char>(hiragana >> 8);
        bytes[at + 1] = static_cast<char>(hiragana & 0xFF);
        boundary = at + 2;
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
    // Widened and turned to hiragana a piece at a time. The selection follows the widening
    // alone all the same: hiragana differ from their katakana from the first byte on, and the
    // walk passes over two-byte characters of the text that differ, moving nothing.
    std::string_view source = textOf(text, length);
    std::optional<std::string> result =
        converted(source, Width::Full, selStart, selEnd, katakanaToHiragana);
    out = result ? std::move(*result) : std::string(source);
    return 1;
}
