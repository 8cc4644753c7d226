#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The table's strings lie end to end, each ended by a NUL, and its entries say where: a table
// of pointers would be relocated at the start of every program that links it, eleven pages
// written before main whether or not it asks for an emoji. The records with pointers are made
// when the table is first asked for.
#define QV_SPEC_CHAR_EMOJI(set, code, emoji, units, name) +1
constexpr std::size_t kEntryCount = 0
#include "QV_Lib/SpecialChars/QV_SpecCharEmojiTable.inc"
    ;
#undef QV_SPEC_CHAR_EMOJI
#define QV_SPEC_CHAR_EMOJI(set, code, emoji, units, name) +sizeof(emoji) + sizeof(name)
constexpr std::size_t kByteCount = 0
#include "QV_Lib/SpecialChars/QV_SpecCharEmojiTable.inc"
    ;
#undef QV_SPEC_CHAR_EMOJI
#define QV_SPEC_CHAR_EMOJI(set, code, emoji, units, name) +sizeof(units) / sizeof(char16_t)
constexpr std::size_t kUnitCount = 0
#include "QV_Lib/SpecialChars/QV_SpecCharEmojiTable.inc"
    ;
#undef QV_SPEC_CHAR_EMOJI

struct Entry {
    int set;
    std::uint16_t code;
    std::uint32_t emoji;  // in the bytes
    std::uint32_t units;  // in the units
    std::uint32_t name;   // in the bytes
};

struct Strings {
    std::array<char, kByteCount> bytes{};
    std::array<char16_t, kUnitCount> units{};
    // Set by set, each in code-list order.
    std::array<Entry, kEntryCount> entries{};
};

template <class Char, std::size_t Size>
constexpr std::uint32_t append(std::array<Char, Size>& to, std::size_t& end,
                               std::basic_string_view<Char> text) {
    const auto start = static_cast<std::uint32_t>(end);
    for (const Char c : text) to[end++] = c;
    to[end++] = Char{};
    return start;
}

constexpr Strings makeStrings() {
    Strings made;
    std::size_t bytes = 0;
    std::size_t units = 0;
    std::size_t entry = 0;
#define QV_SPEC_CHAR_EMOJI(set, code, emoji, units16, name)                          \
    made.entries[entry++] = Entry{set, code, append<char>(made.bytes, bytes, emoji), \
                                  append<char16_t>(made.units, units, units16),      \
                                  append<char>(made.bytes, bytes, name)};
#include "QV_Lib/SpecialChars/QV_SpecCharEmojiTable.inc"
#undef QV_SPEC_CHAR_EMOJI
    return made;
}

constexpr Strings kStrings = makeStrings();

const std::vector<QV_SpecCharEmoji>& allEmoji() {
    static const std::vector<QV_SpecCharEmoji> records = [] {
        std::vector<QV_SpecCharEmoji> made;
        made.reserve(kEntryCount);
        for (const Entry& entry : kStrings.entries) {
            made.push_back(QV_SpecCharEmoji{.code = {entry.code},
                                            .emoji = kStrings.bytes.data() + entry.emoji,
                                            .units = kStrings.units.data() + entry.units,
                                            .name = kStrings.bytes.data() + entry.name});
        }
        return made;
    }();
    return records;
}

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
    const auto& entries = kStrings.entries;
    const auto inSet = [set](const Entry& entry) { return entry.set == set; };
    const auto first = std::find_if(entries.begin(), entries.end(), inSet);
    const auto last = std::find_if_not(first, entries.end(), inSet);
    return std::span<const QV_SpecCharEmoji>(allEmoji())
        .subspan(static_cast<std::size_t>(first - entries.begin()),
                 static_cast<std::size_t>(last - first));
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
