#include "Tools/qvtext/EmojiMaps.h"

#include <algorithm>
#include <cstdio>

#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"

namespace qvtext {

namespace {

constexpr char32_t kFirstPictogram = 0xE000, kLastPictogram = 0xE757;
constexpr char32_t kPresentationSelector = 0xFE0F;
// A row of the user-defined area holds 188 codes: trail bytes 0x40-0x7E and 0x80-0xFC.
constexpr int kCodesPerRow = 188;

int codeOfPictogram(char32_t character) {
    const int index = static_cast<int>(character - kFirstPictogram);
    const int lead = 0xF0 + index / kCodesPerRow, cell = index % kCodesPerRow;
    return lead << 8 | (cell < 0x3F ? 0x40 + cell : 0x41 + cell);
}

char16_t pictogramOfCode(int code) {
    const int lead = code >> 8, trail = code & 0xFF;
    const int cell = trail < 0x7F ? trail - 0x40 : trail - 0x41;
    return static_cast<char16_t>(kFirstPictogram + (lead - 0xF0) * kCodesPerRow + cell);
}

// The blocks of emoji pictographs and symbols, where a character the table lacks is still
// an emoji that no carrier's pictogram stands for.
bool isEmojiBlock(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF);
}

std::string hexCode(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
    return text;
}

Units unitsOf(std::u16string_view text) { return Units(text.begin(), text.end()); }

// The code points of an emoji, presentation selectors left out: they change no meaning.
std::u32string bareCodePoints(std::u16string_view text) {
    const Units units = unitsOf(text);
    std::u32string points;
    for (std::size_t i = 0; i < units.size();) {
        std::size_t length = 1;
        const char32_t point = codePointAt(units, i, &length);
        if (point != kPresentationSelector) points.push_back(point);
        i += length;
    }
    return points;
}

// The fallback's text for a character that has no mapping, `name` for the name fallback.
Units fallbackText(Fallback fallback, const std::string& name) {
    if (fallback != Fallback::Name) return Units(1, replacementFor(fallback));
    // Names are ASCII.
    Units bracketed(1, '[');
    for (const char c : name) bracketed.push_back(static_cast<unsigned char>(c));
    bracketed.push_back(']');
    return bracketed;
}

}  // namespace

std::string carrierName(int set) {
    constexpr const char* kNames[] = {"docomo", "au", "softbank", "willcom"};
    return set >= 0 && set < 4 ? kNames[set] : "?";
}

PictogramsToEmoji::PictogramsToEmoji(int set, std::optional<Fallback> fallback)
    : set_(set), fallback_(fallback) {}

std::optional<MapMatch> PictogramsToEmoji::next(UnitsView text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < kFirstPictogram || text[i] > kLastPictogram) continue;
        const int code = codeOfPictogram(text[i]);
        MapMatch match{.unit = i, .units = 1};
        if (const QV_SpecCharEmoji* emoji = QV_GetSpecCharEmoji(set_, code)) {
            match.replacement = unitsOf(emoji->units);
            return match;
        }
        const std::string what = carrierName(set_) + " pictogram " + hexCode(code);
        if (fallback_) {
            match.replacement = fallbackText(*fallback_, what);
        } else {
            match.what = what;
            match.lack = "has no Unicode emoji";
        }
        return match;
    }
    return std::nullopt;
}

EmojiToPictograms::EmojiToPictograms(int set, std::optional<Fallback> fallback)
    : set_(set), fallback_(fallback) {
    for (int table = 0; table < kSpecCharSetCount; ++table) {
        for (const QV_SpecCharEmoji& entry : QV_GetSpecCharEmojiTable(table)) {
            const std::u32string points = bareCodePoints(entry.units);
            Known& known = known_[points];
            known.name = entry.name;
            if (table == set && known.code == 0) known.code = entry.code.code;
            longest_ = std::max(longest_, points.size());
        }
    }
}

std::optional<MapMatch> EmojiToPictograms::next(UnitsView text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The table's emoji start beyond ASCII, but for the keycaps of # * and the digits.
        const unsigned short unit = text[i];
        if (unit < 0x80 && unit != '#' && unit != '*' && (unit < '0' || unit > '9')) continue;
        if (unit >= 0x80 && unit < 0xA9) continue;
        // The longest sequence of the table that starts here, selectors skipped.
        std::u32string points;
        std::size_t at = i, matchedEnd = 0, length = 1;
        const Known* matched = nullptr;
        bool endedInside = false;
        while (points.size() < longest_) {
            if (at == text.size()) {
                endedInside = true;
                break;
            }
            const char32_t point = codePointAt(text, at, &length);
            at += length;
            if (point == kPresentationSelector) {
                if (matched && matchedEnd == at - length) matchedEnd = at;
                continue;
            }
            points.push_back(point);
            const auto found = known_.lower_bound(points);
            if (found == known_.end() || !found->first.starts_with(points)) break;
            if (found->first == points) {
                matched = &found->second;
                matchedEnd = at;
            }
        }
        if (!matched && !endedInside) {
            if (!isEmojiBlock(codePointAt(text, i, &length))) continue;
            // An emoji that the carriers' table does not know: no carrier has it.
            MapMatch unknown{.unit = i, .units = length};
            const std::string code =
                "U+" + hexCode(static_cast<int>(codePointAt(text, i, &length)));
            if (fallback_) {
                unknown.replacement = fallbackText(*fallback_, code);
            } else {
                unknown.what = "emoji " + code;
                unknown.lack = "has no " + carrierName(set_) + " pictogram";
            }
            return unknown;
        }
        MapMatch match{.unit = i, .units = matchedEnd - i, .mayGoOn = endedInside};
        if (!matched) {
            match.units = text.size() - i;
            return match;
        }
        if (matched->code != 0) {
            match.replacement = Units(1, pictogramOfCode(matched->code));
        } else if (fallback_) {
            match.replacement = fallbackText(*fallback_, matched->name);
        } else {
            match.what = "emoji " + matched->name;
            match.lack = "has no " + carrierName(set_) + " pictogram";
        }
        return match;
    }
    return std::nullopt;
}

}  // namespace qvtext
