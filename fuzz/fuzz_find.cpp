// WEFind against a brute-force model over Shift-JIS text made of kana, kanji, pictograms,
// blanks, line ends and punctuation, with every option combination, both directions, any
// range, and sometimes a character-byte hook that splits hiragana. The model takes out the
// ignorable characters of the range, tries the key at every kept byte and keeps the first (or,
// backward, the last) match that keeps characters whole and passes the word test; WEFind must
// find exactly that one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Fonts.h"
#include "Platform/Graphics/QuickDraw.h"
#include "Platform/WASTE/WASTE.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Pieces the text and keys are made of: what the passes must tell apart.
constexpr std::string_view kPieces[] = {
    "a",        "b",        "0",        "1",        "A",        " ",        "-",
    "(",        ",",        "@",        "\\",       "\r",       "\n",       "\t",
    "\x83\x41", "\x83\x5C", "\x83\x61", "\x82\xA0", "\x82\xA2", "\x81\x40", "\xF0\x40",
    "\xF9\xFC", "\xF0\x5C", "\xF5\x20", "\x8A\xBF", "\xB1",     "\x81",     "\xF0",
};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string pieces(std::size_t most) {
        std::string out;
        for (std::size_t count = byte() % (most + 1); count > 0 && !empty(); --count) {
            out += kPieces[byte() % std::size(kPieces)];
        }
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

short splitHiragana(const char* text, short offset, ScriptCode script, WEReference) {
    if (static_cast<UInt8>(text[offset]) == 0x82) return smSingleByte;
    return CharacterByteType(const_cast<Ptr>(text), offset, script);
}

struct Match {
    long start = -1;
    long end = -1;
};

class Model {
public:
    Model(WEReference we, std::string text, std::string key, unsigned long options)
        : we_(we), text_(std::move(text)), key_(std::move(key)), options_(options) {
        for (int byte = 0; byte < 256; ++byte) map_[byte] = static_cast<char>(byte);
        if ((options & kFindIgnoreCase) && (options & kFindIgnoreDiacritics)) {
            UppercaseStripDiacritics(map_, 256, smJapanese);
        } else if (options & kFindIgnoreCase) {
            UppercaseText(map_, 256, smJapanese);
        } else if (options & kFindIgnoreDiacritics) {
            StripDiacritics(map_, 256, smJapanese);
        }
    }

    // Every match of the range that WEFind may give, in order.
    std::vector<Match> matches(long start, long end) const {
        std::vector<long> kept;
        for (long at = start; at < end; ++at) {
            if (!(options_ & kFindIgnorable) || !ignorable(at, start, end)) kept.push_back(at);
        }
        std::vector<Match> found;
        const auto length = static_cast<long>(key_.size());
        for (long first = 0; first + length <= static_cast<long>(kept.size()); ++first) {
            bool same = true;
            for (long k = 0; k < length && same; ++k) {
                same = mapped(text_[static_cast<std::size_t>(kept[first + k])]) == mapped(key_[k]);
            }
            const Match match{kept[first], kept[first + length - 1] + 1};
            if (same && acceptable(match)) found.push_back(match);
        }
        return found;
    }

private:
    UInt8 mapped(char byte) const { return static_cast<UInt8>(map_[static_cast<UInt8>(byte)]); }
    UInt16 code(long at) const {
        return static_cast<UInt16>(mapped(text_[at]) << 8 | mapped(text_[at + 1]));
    }

    bool ignorable(long at, long start, long end) const {
        switch (WECharByte(at, we_)) {
            case smFirstByte:
                return at + 1 < end && _IsIgnoreWORD(code(at));
            case smLastByte:
                return at - 1 >= start && _IsIgnoreWORD(code(at - 1));
            default:
                return _IsIgnoreBYTE(mapped(text_[at]));
        }
    }

    bool acceptable(const Match& match) const {
        if (WECharByte(match.start, we_) == smLastByte) return false;
        if (WECharByte(match.end - 1, we_) == smFirstByte) return false;
        if (!(options_ & kFindWholeWords)) return true;
        long wordStart = -1;
        long wordEnd = -1;
        long unused = -1;
        WEFindWord(match.start, kWELeadingEdge, &wordStart, &unused, we_);
        WEFindWord(match.end, kWETrailingEdge, &unused, &wordEnd, we_);
        return wordStart == match.start && wordEnd == match.end;
    }

    WEReference we_;
    std::string text_;
    std::string key_;
    unsigned long options_;
    char map_[256];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GWorldPtr world = [] {
        GWorldPtr made = nullptr;
        const Rect bounds{.top = 0, .left = 0, .bottom = 80, .right = 160};
        NewGWorld(&made, 32, &bounds, nullptr, nullptr, 0);
        return made;
    }();
    SetGWorld(world, nullptr);
    TextFont(kFontIDOsaka);
    TextSize(12);
    Input input(data, size);
    const std::uint8_t flags = input.byte();
    const unsigned long options = (flags & 0x07) | (flags & 0x08 ? kFindIgnorable : 0);
    const bool backward = flags & 0x10;
    const bool hooked = flags & 0x20;
    const bool keyFromText = flags & 0x40;
    std::string text = input.pieces(48);
    const long length = static_cast<long>(text.size());
    const long rangeStart = static_cast<long>(input.byte() % (length + 3)) - 1;
    const long rangeEnd = length + 1 - static_cast<long>(input.byte() % (length + 3));
    std::string key = input.pieces(4);
    if (keyFromText && length > 0) {
        const std::size_t from = input.byte() % text.size();
        key = text.substr(from, 1 + input.byte() % 6);
    }

    const LongRect view{.top = 4, .left = 4, .bottom = 76, .right = 156};
    WEReference we = nullptr;
    require(WENew(&view, &view, 0, &we) == noErr);
    if (hooked) {
        WECharByteUPP hook = NewWECharByteUPP(&splitHiragana);
        require(WESetInfo(weCharByteHook, &hook, we) == noErr);
    }
    require(WEInsert(text.data(), length, nullptr, nullptr, we) == noErr);
    text.resize(static_cast<std::size_t>(WEGetTextLength(we)));  // a lone first byte is left out

    Match got;
    const OSStatus status = WEFind(backward, key.data(), static_cast<long>(key.size()), smJapanese,
                                   options, rangeStart, rangeEnd, &got.start, &got.end, we);
    const long start = std::clamp<long>(rangeStart, 0, static_cast<long>(text.size()));
    const long end = std::clamp<long>(rangeEnd, 0, static_cast<long>(text.size()));
    if (key.empty() || start > end) {
        require(status == paramErr);
    } else {
        const std::vector<Match> expected = Model(we, text, key, options).matches(start, end);
        if (expected.empty()) {
            require(status == weTextNotFoundErr);
        } else {
            const Match& want = backward ? expected.back() : expected.front();
            require(status == noErr && got.start == want.start && got.end == want.end);
        }
    }
    WEDispose(we);
    return 0;
}
