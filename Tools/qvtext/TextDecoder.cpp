#include "Tools/qvtext/TextDecoder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFString.h"

namespace qvtext {

namespace {

// Where each character of `bytes` ends, walking from `start`.
std::vector<std::size_t> characterEnds(std::string_view bytes, CharacterScanner scanner) {
    std::vector<std::size_t> ends;
    std::size_t done = 0;
    while (std::size_t length = scanner.measure(bytes.substr(done))) {
        scanner.advance(bytes.substr(done, length));
        done += length;
        ends.push_back(done);
    }
    return ends;
}

// Where the characters from `from` that are neither escapes nor line ends end: they change
// nothing here, so they are copied as they stand. In a two-byte set a byte from 0x21 to 0x7E
// takes the byte after it, whatever it is, as the scanner reads it.
std::size_t endOfText(std::string_view bytes, std::size_t from, bool twoByteSet) {
    std::size_t at = from;
    while (at < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == 0x1B || byte == '\n' || byte == '\r') break;
        at += twoByteSet && byte >= 0x21 && byte <= 0x7E && at + 1 < bytes.size() ? 2 : 1;
    }
    return at;
}

// The bytes as the platform's converter must see them to read them as people's files mean
// them: JIS Roman (ESC ( J) as ASCII, as nkf does, so its 0x5C and 0x7E stay those bytes in
// Shift-JIS; and the set in force named again after each line end, where the converter
// would fall back to ASCII.
std::string asPeopleMeanIt(std::string_view bytes) {
    constexpr std::string_view kJISRoman = "\x1B(J", kASCII = "\x1B(B";
    CharacterScanner scanner(Encoding::ISO2022JP);
    std::string read;
    read.reserve(bytes.size());
    // The set is named again before the text after a line end, not before an escape: two
    // escapes in a row are not valid.
    bool nameSet = false;
    for (std::size_t done = 0; done < bytes.size();) {
        if (!nameSet) {
            const std::size_t end = endOfText(bytes, done, scanner.inDoubleByteShift());
            if (end > done) {
                read.append(bytes, done, end - done);
                done = end;
                continue;
            }
        }
        const std::size_t length = std::max<std::size_t>(scanner.measure(bytes.substr(done)), 1);
        const std::string_view character = bytes.substr(done, length);
        const bool isLineEnd = character == "\n" || character == "\r";
        if (nameSet && character[0] != '\x1B' && !isLineEnd) read += scanner.shiftSequence();
        nameSet = isLineEnd && scanner.inDoubleByteShift();
        read += character == kJISRoman ? kASCII : character;
        scanner.advance(character);
        done += character.size();
    }
    return read;
}

}  // namespace

Decoded TextDecoder::decode(const Piece& piece) const {
    if (piece.incomplete) return Decoded{.badByte = 0};
    if (isUTF16(encoding_)) return decodeUTF16(piece);
    Decoded decoded;
    decoded.badByte = decodeBytes(piece, &decoded.text);
    return decoded;
}

std::optional<std::size_t> TextDecoder::firstBadByte(const Piece& piece) const {
    if (piece.incomplete) return 0;
    if (isUTF16(encoding_)) return decodeUTF16(piece).badByte;
    return decodeBytes(piece, nullptr);
}

std::optional<std::size_t> TextDecoder::decodeBytes(const Piece& piece, Units* out) const {
    const std::size_t signature = piece.start.isByteOrderMark(piece.bytes.substr(0, 3)) ? 3 : 0;
    if (signature == 0) return decodeRun(piece.bytes, piece.start, out);
    CharacterScanner afterSignature = piece.start;
    afterSignature.advance(piece.bytes.substr(0, signature));
    const auto bad = decodeRun(piece.bytes.substr(signature), afterSignature, out);
    return bad ? std::optional(*bad + signature) : std::nullopt;
}

std::optional<std::size_t> TextDecoder::decodeRun(std::string_view bytes,
                                                  const CharacterScanner& start, Units* out) const {
    if (bytes.empty() || decodeWhole(bytes, start, out)) return std::nullopt;
    // The platform refuses the run as a whole: the longest prefix of whole characters it
    // accepts ends where the first bad character starts.
    const std::vector<std::size_t> ends = characterEnds(bytes, start);
    std::size_t valid = 0, invalid = ends.size();
    while (invalid - valid > 1) {
        const std::size_t middle = valid + (invalid - valid) / 2;
        (decodeWhole(bytes.substr(0, ends[middle - 1]), start, nullptr) ? valid : invalid) = middle;
    }
    const std::size_t badByte = valid == 0 ? 0 : ends[valid - 1];
    decodeWhole(bytes.substr(0, badByte), start, out);
    return badByte;
}

bool TextDecoder::decodeWhole(std::string_view bytes, const CharacterScanner& start,
                              Units* out) const {
    if (bytes.empty()) return true;
    // A fresh decoder starts in the initial shift state: the escape in force comes first.
    const std::string_view prefix = start.prefixFor(bytes);
    std::string withPrefix;
    if (encoding_ == Encoding::ISO2022JP) {
        withPrefix = asPeopleMeanIt(std::string(prefix).append(bytes));
    } else if (!prefix.empty()) {
        withPrefix.append(prefix).append(bytes);
    }
    const std::string_view whole = withPrefix.empty() ? bytes : std::string_view(withPrefix);
    CFStringRef text = CFStringCreateWithBytes(
        nullptr, reinterpret_cast<const UInt8*>(whole.data()), static_cast<CFIndex>(whole.size()),
        platformEncoding(encoding_), false);
    if (!text) return false;
    if (out) {
        const std::size_t before = out->size();
        out->resize(before + static_cast<std::size_t>(CFStringGetLength(text)));
        CFStringGetCharacters(text, CFRangeMake(0, CFStringGetLength(text)), out->data() + before);
    }
    CFRelease(text);
    return true;
}

Decoded TextDecoder::decodeUTF16(const Piece& piece) const {
    Decoded decoded;
    CharacterScanner scanner = piece.start;
    const std::string_view bytes = piece.bytes;
    decoded.text.reserve(bytes.size() / 2);
    std::size_t done = 0;
    // One character as the scanner reads it; false when it is bad.
    const auto step = [&] {
        // A piece holds whole characters: a high surrogate that ends it was found alone by
        // the unit after it, which the piece no longer shows.
        const std::size_t measured = scanner.measure(bytes.substr(done));
        const std::size_t length = measured == 0 ? bytes.size() - done : measured;
        const std::string_view character = bytes.substr(done, length);
        if (!scanner.isByteOrderMark(character)) {
            const char16_t unit = scanner.unitAt(character, 0);
            // Whole characters of two bytes that are surrogates stand alone.
            if (length == 2 && (isHighSurrogate(unit) || isLowSurrogate(unit))) {
                decoded.badByte = done;
                return false;
            }
            decoded.text.push_back(unit);
            if (length == 4) decoded.text.push_back(scanner.unitAt(character, 2));
        }
        scanner.advance(character);
        done += length;
        return true;
    };
    // The first character may be a byte-order mark, which sets the byte order; after it the
    // units go one by one, as long as a surrogate pair cannot be cut short; the last few bytes
    // again as the scanner reads them.
    if (done < bytes.size() && !step()) return decoded;
    while (bytes.size() - done >= 4) {
        const char16_t unit = scanner.unitAt(bytes, done);
        if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) {
            decoded.text.push_back(unit);
            done += 2;
            continue;
        }
        const char16_t next = scanner.unitAt(bytes, done + 2);
        if (!isHighSurrogate(unit) || !isLowSurrogate(next)) {
            decoded.badByte = done;
            return decoded;
        }
        decoded.text.push_back(unit);
        decoded.text.push_back(next);
        done += 4;
    }
    while (done < bytes.size()) {
        if (!step()) return decoded;
    }
    return decoded;
}

std::size_t TextDecoder::byteOffsetOfUnit(const Piece& piece, std::size_t units) const {
    // The most characters whose text is no longer than `units`: characters that give no
    // text (escape sequences, a byte-order mark) belong before the one that follows them.
    const std::vector<std::size_t> ends = characterEnds(piece.bytes, piece.start);
    std::size_t fits = 0, tooMany = ends.size() + 1;
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        Piece prefix = piece;
        prefix.bytes = piece.bytes.substr(0, ends[middle - 1]);
        (decode(prefix).text.size() <= units ? fits : tooMany) = middle;
    }
    return fits == 0 ? 0 : ends[fits - 1];
}

}  // namespace qvtext
