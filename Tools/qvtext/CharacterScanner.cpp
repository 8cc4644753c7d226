#include "Tools/qvtext/CharacterScanner.h"

#include <algorithm>
#include <cstdint>

#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Tools/qvtext/Units.h"

namespace qvtext {

namespace {

constexpr std::uint8_t kEscape = 0x1B;
// More intermediate bytes than any designation uses: such an escape is malformed, and
// carrying it to the next chunk must not grow without bound.
constexpr std::size_t kMaxIntermediates = 3;

std::uint8_t byteAt(std::string_view bytes, std::size_t index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

std::size_t utf8SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

}  // namespace

CharacterScanner::CharacterScanner(Encoding encoding)
    : encoding_(encoding), littleEndian_(encoding == Encoding::UTF16LE) {}

std::size_t CharacterScanner::measure(std::string_view bytes) const {
    if (bytes.empty()) return 0;
    switch (encoding_) {
        case Encoding::ShiftJIS:
        case Encoding::MacJapanese:
            return measureShiftJIS(bytes);
        case Encoding::EUCJP:
            return measureEUCJP(bytes);
        case Encoding::UTF8:
            return measureUTF8(bytes);
        case Encoding::ISO2022JP:
            return measureISO2022JP(bytes);
        case Encoding::UTF16:
        case Encoding::UTF16BE:
        case Encoding::UTF16LE:
            return measureUTF16(bytes);
    }
    return 1;
}

void CharacterScanner::advance(std::string_view character) {
    if (encoding_ == Encoding::ISO2022JP) advanceISO2022JP(character);
    if (encoding_ == Encoding::UTF16 && isByteOrderMark(character)) {
        littleEndian_ = byteAt(character, 0) == 0xFF;
    }
    atStart_ = false;
}

std::size_t CharacterScanner::advanceOverWhole(std::string_view bytes) {
    if (carriesNoState()) {
        const std::size_t done = lengthOfWhole(bytes);
        if (done > 0) atStart_ = false;
        return done;
    }
    if (encoding_ == Encoding::ISO2022JP) return advanceOverWholeISO2022JP(bytes);
    // Past its first character UTF-16 carries no state: its byte order is known.
    const bool utf16 = isUTF16(encoding_);
    std::size_t done = 0;
    while (std::size_t length = measure(bytes.substr(done))) {
        advance(bytes.substr(done, length));
        done += length;
        if (utf16) return done + lengthOfWholeUTF16(bytes.substr(done));
    }
    return done;
}

// Only escape sequences change the state, and text between them only clears the escape just
// passed, so the text is passed over in runs: in the one-byte sets every byte is a character,
// up to the next escape; in the two-byte sets a byte from 0x21 to 0x7E takes the byte after it,
// whatever it is, so the run is walked for the escape that starts a character.
std::size_t CharacterScanner::advanceOverWholeISO2022JP(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (byteAt(bytes, done) == kEscape) {
            const std::size_t length = measureISO2022JP(bytes.substr(done));
            if (length == 0) break;
            advance(bytes.substr(done, length));
            done += length;
            continue;
        }
        std::size_t end = done;
        if (!doubleByte_) {
            const std::size_t escape = bytes.find(static_cast<char>(kEscape), done);
            end = escape == std::string_view::npos ? bytes.size() : escape;
        } else {
            while (end < bytes.size() && byteAt(bytes, end) != kEscape) {
                const std::uint8_t byte = byteAt(bytes, end);
                const std::size_t length = byte >= 0x21 && byte <= 0x7E ? 2 : 1;
                if (end + length > bytes.size()) break;
                end += length;
            }
        }
        // A two-byte character cut short by the end.
        if (end == done) break;
        lastEscape_.clear();
        atStart_ = false;
        done = end;
    }
    return done;
}

// Every unit is a character, or a surrogate pair one: only a last unit that is a high surrogate,
// or an odd byte after the last unit, may be part of a character still to come.
std::size_t CharacterScanner::lengthOfWholeUTF16(std::string_view bytes) const {
    std::size_t done = bytes.size() & ~std::size_t{1};
    if (done >= 2 && isHighSurrogate(unitAt(bytes, done - 2))) done -= 2;
    return done;
}

bool CharacterScanner::carriesNoState() const {
    switch (encoding_) {
        case Encoding::ShiftJIS:
        case Encoding::MacJapanese:
        case Encoding::EUCJP:
        case Encoding::UTF8:
            return true;
        default:
            return false;
    }
}

// The hot loop of chunk cutting, for the encodings whose characters are known by their
// bytes alone. A byte that is never part of a longer character (ASCII in UTF-8 and EUC-JP,
// where a sequence ends before any byte that is no continuation; below 0x40 in Shift-JIS,
// where no second byte is) ends a character however the bytes before it are read, so the
// walk starts after the last such byte.
std::size_t CharacterScanner::lengthOfWhole(std::string_view bytes) const {
    const std::uint8_t alwaysAlone = isShiftJIS() ? 0x40 : 0x80;
    std::size_t done = bytes.size();
    while (done > 0 && byteAt(bytes, done - 1) >= alwaysAlone) --done;
    while (done < bytes.size()) {
        const std::size_t length = measureStateless(bytes.substr(done));
        if (length == 0) break;
        done += length;
    }
    return done;
}

bool CharacterScanner::isShiftJIS() const {
    return encoding_ == Encoding::ShiftJIS || encoding_ == Encoding::MacJapanese;
}

std::size_t CharacterScanner::measureStateless(std::string_view bytes) const {
    if (isShiftJIS()) return measureShiftJIS(bytes);
    return encoding_ == Encoding::UTF8 ? measureUTF8(bytes) : measureEUCJP(bytes);
}

bool CharacterScanner::isByteOrderMark(std::string_view character) const {
    if (!atStart_) return false;
    switch (encoding_) {
        case Encoding::UTF8:
            return character == "\xEF\xBB\xBF";
        case Encoding::UTF16:
            return character == "\xFE\xFF" || character == "\xFF\xFE";
        case Encoding::UTF16BE:
            return character == "\xFE\xFF";
        case Encoding::UTF16LE:
            return character == "\xFF\xFE";
        default:
            return false;
    }
}

std::size_t CharacterScanner::measureShiftJIS(std::string_view bytes) const {
    if (!shiftjis::isLeadByte(byteAt(bytes, 0))) return 1;
    return bytes.size() < 2 ? 0 : 2;
}

// ASCII, then two bytes from 0xA1 (JIS X 0208) or after 0x8E (half-width katakana), three
// after 0x8F (JIS X 0212). Any other byte stands alone, for the decoder to refuse; so does
// a lead byte whose next byte is ASCII, which cannot continue it.
std::size_t CharacterScanner::measureEUCJP(std::string_view bytes) const {
    const std::uint8_t lead = byteAt(bytes, 0);
    const std::size_t expected = lead == 0x8F ? 3 : lead == 0x8E || lead >= 0xA1 ? 2 : 1;
    if (lead == 0xFF) return 1;
    for (std::size_t i = 1; i < expected; ++i) {
        if (i == bytes.size()) return 0;
        if (byteAt(bytes, i) < 0x80) return i;
    }
    return expected;
}

std::size_t CharacterScanner::measureUTF8(std::string_view bytes) const {
    const std::size_t expected = utf8SequenceLength(byteAt(bytes, 0));
    for (std::size_t i = 1; i < expected; ++i) {
        if (i == bytes.size()) return 0;
        // A sequence cut short by a byte that is no continuation ends before that byte.
        if ((byteAt(bytes, i) & 0xC0) != 0x80) return i;
    }
    return expected;
}

char16_t CharacterScanner::unitAt(std::string_view bytes, std::size_t index) const {
    const std::uint8_t first = byteAt(bytes, index), second = byteAt(bytes, index + 1);
    return static_cast<char16_t>(littleEndian_ ? second << 8 | first : first << 8 | second);
}

std::size_t CharacterScanner::measureUTF16(std::string_view bytes) const {
    if (bytes.size() < 2) return 0;
    if (isByteOrderMark(bytes.substr(0, 2))) return 2;
    if (!isHighSurrogate(unitAt(bytes, 0))) return 2;
    if (bytes.size() < 4) return 0;
    // A high surrogate without its low one stands alone, for the decoder to refuse.
    return isLowSurrogate(unitAt(bytes, 2)) ? 4 : 2;
}

std::size_t CharacterScanner::measureISO2022JP(std::string_view bytes) const {
    const std::uint8_t first = byteAt(bytes, 0);
    if (first == kEscape) {
        std::size_t i = 1;
        while (i < bytes.size() && byteAt(bytes, i) >= 0x20 && byteAt(bytes, i) <= 0x2F) {
            if (i == kMaxIntermediates + 1) return 1;
            ++i;
        }
        if (i == bytes.size()) return 0;
        const std::uint8_t final = byteAt(bytes, i);
        return i > 1 && final >= 0x30 && final <= 0x7E ? i + 1 : 1;
    }
    if (doubleByte_ && first >= 0x21 && first <= 0x7E) return bytes.size() < 2 ? 0 : 2;
    return 1;
}

std::string_view CharacterScanner::prefixFor(std::string_view following) const {
    if (!following.empty() && byteAt(following, 0) == kEscape) return lastEscape_;
    return shift_;
}

void CharacterScanner::advanceISO2022JP(std::string_view character) {
    const bool isEscape = byteAt(character, 0) == kEscape;
    // Most characters follow one that was no escape either: nothing to assign.
    if (isEscape || !lastEscape_.empty()) lastEscape_ = isEscape ? character : std::string_view();
    if (isEscape && character.size() > 2) {
        // Only designations into G0 change what the bytes mean; "$" alone is the old
        // form of "$(" for the two-byte sets.
        const std::string_view intermediates = character.substr(1, character.size() - 2);
        if (intermediates == "(" || intermediates == "$" || intermediates == "$(") {
            shift_ = character;
            doubleByte_ = intermediates[0] == '$';
        }
    }
    // A line end changes no set: a two-byte run that goes on past one without an escape
    // is still two-byte text, as iconv, nkf and Python read it.
}

}  // namespace qvtext
