#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr QV_SpecCharEmoji kEmoji[] = {
#define QV_SPEC_CHAR_EMOJI(set, code, emoji, units, name) {{code}, emoji, units, name},
#include "QV_Lib/SpecialChars/QV_SpecCharEmojiTable.inc"
#undef QV_SPEC_CHAR_EMOJI
};

// The set of each entry: the table comes set by set, each in code-list order.
constexpr int kSetOf[] = {
#define QV_SPEC_CHAR_EMOJI(set, code, emoji, units, name) set,
#include "QV_Lib/SpecialChars/QV_SpecCharEmojiTable.inc"
#undef QV_SPEC_CHAR_EMOJI
};

std::string withoutPresentationSelectors(std::string_view emoji) {
    constexpr std::string_view kSelector = "\xEF\xB8\x8F";  // U+FE0F
    std::string bare(emoji);
    for (std::size_t at = bare.find(kSelector); at != std::string::npos;
         at = bare.find(kSelector, at)) {
        bare.erase(at, kSelector.size());
    }
    return bare;
}

}  // namespace

std::span<const QV_SpecCharEmoji> QV_GetSpecCharEmojiTable(int set) {
    const int* first = std::find(std::begin(kSetOf), std::end(kSetOf), set);
    const int* last = std::find_if(first, std::end(kSetOf), [set](int s) { return s != set; });
    return {kEmoji + (first - kSetOf), static_cast<std::size_t>(last - first)};
}

const QV_SpecCharEmoji* QV_GetSpecCharEmoji(int set, int code) {
    for (const QV_SpecCharEmoji& entry : QV_GetSpecCharEmojiTable(set)) {
        if (entry.code.code == code) return &entry;
    }
    return nullptr;
}

const QV_SpecCharEmoji* QV_GetSpecCharForEmoji(int set, std::string_view emoji) {
    const std::string wanted = withoutPresentationSelectors(emoji);
    for (const QV_SpecCharEmoji& entry : QV_GetSpecCharEmojiTable(set)) {
        if (withoutPresentationSelectors(entry.emoji) == wanted) return &entry;
    }
    return nullptr;
}
