#include "Tools/qvtext/TextDecoder.h"

#include <cstring>
#include <string>
#include <vector>

#include "QV_Lib/Strings/QV_String.h"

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

void setFromBytes(QV_String& text, Encoding encoding, const std::string& bytes) {
    switch (encoding) {
        case Encoding::UTF8:
            return text.SetUTF8(bytes.c_str());
        case Encoding::ISO2022JP:
            return text.SetJIS(bytes.c_str());
        default:
            // Shift-JIS has no setter of its own: it is read as Mac Japanese.
            return text.Set(bytes.c_str());
    }
}

}  // namespace

Decoded TextDecoder::decode(const Piece& piece) const {
    if (piece.incomplete) return Decoded{.badByte = 0};
    if (isUTF16(encoding_)) return decodeUTF16(piece);
    const std::size_t signature = piece.start.isByteOrderMark(piece.bytes.substr(0, 3)) ? 3 : 0;
    if (signature == 0) return decodeBytes(piece.bytes, piece.start);
    CharacterScanner afterSignature = piece.start;
    afterSignature.advance(piece.bytes.substr(0, signature));
    Decoded decoded = decodeBytes(piece.bytes.substr(signature), afterSignature);
    if (decoded.badByte) *decoded.badByte += signature;
    return decoded;
}

Decoded TextDecoder::decodeBytes(std::string_view bytes, const CharacterScanner& start) const {
    Decoded decoded;
    if (!std::memchr(bytes.data(), 0, bytes.size())) {
        decoded.badByte = decodeRun(bytes, start, decoded.text);
        return decoded;
    }
    // The string object's setters take NUL-terminated text: a NUL is decoded here and
    // the runs between are decoded each from the state in force where they begin.
    CharacterScanner scanner = start;
    CharacterScanner runStart = scanner;
    std::size_t runBegin = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t length = scanner.measure(bytes.substr(done));
        const std::string_view character = bytes.substr(done, length);
        if (character == std::string_view("\0", 1)) {
            const auto bad =
                decodeRun(bytes.substr(runBegin, done - runBegin), runStart, decoded.text);
            if (bad) return Decoded{std::move(decoded.text), runBegin + *bad};
            // A control byte inside a two-byte shift is no character.
            if (scanner.inDoubleByteShift()) return Decoded{std::move(decoded.text), done};
            decoded.text.push_back(0);
            runBegin = done + 1;
            scanner.advance(character);
            runStart = scanner;
        } else {
            scanner.advance(character);
        }
        done += length;
    }
    const auto bad = decodeRun(bytes.substr(runBegin), runStart, decoded.text);
    if (bad) decoded.badByte = runBegin + *bad;
    return decoded;
}

std::optional<std::size_t> TextDecoder::decodeRun(std::string_view bytes,
                                                  const CharacterScanner& start, Units& out) const {
    if (bytes.empty() || decodeWhole(bytes, start, out)) return std::nullopt;
    // The platform refuses the run as a whole: the longest prefix of whole characters it
    // accepts ends where the first bad character starts.
    const std::vector<std::size_t> ends = characterEnds(bytes, start);
    std::size_t valid = 0, invalid = ends.size();
    while (invalid - valid > 1) {
        const std::size_t middle = valid + (invalid - valid) / 2;
        Units ignored;
        (decodeWhole(bytes.substr(0, ends[middle - 1]), start, ignored) ? valid : invalid) = middle;
    }
    const std::size_t badByte = valid == 0 ? 0 : ends[valid - 1];
    decodeWhole(bytes.substr(0, badByte), start, out);
    return badByte;
}

bool TextDecoder::decodeWhole(std::string_view bytes, const CharacterScanner& start,
                              Units& out) const {
    if (bytes.empty()) return true;
    // A fresh decoder starts in the initial shift state: the escape in force comes first.
    QV_String text;
    setFromBytes(text, encoding_, std::string(start.prefixFor(bytes)).append(bytes));
    if (!static_cast<CFStringRef>(text)) return false;
    Units units;
    text.Get(units);
    out += units;
    return true;
}

Decoded TextDecoder::decodeUTF16(const Piece& piece) const {
    Decoded decoded;
    CharacterScanner scanner = piece.start;
    const std::string_view bytes = piece.bytes;
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t length = scanner.measure(bytes.substr(done));
        const std::string_view character = bytes.substr(done, length);
        if (!scanner.isByteOrderMark(character)) {
            const char16_t unit = scanner.unitAt(character, 0);
            // Whole characters of two bytes that are surrogates stand alone.
            if (length == 2 && (isHighSurrogate(unit) || isLowSurrogate(unit))) {
                decoded.badByte = done;
                return decoded;
            }
            decoded.text.push_back(unit);
            if (length == 4) decoded.text.push_back(scanner.unitAt(character, 2));
        }
        scanner.advance(character);
        done += length;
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
