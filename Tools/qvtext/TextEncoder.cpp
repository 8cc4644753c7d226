#include "Tools/qvtext/TextEncoder.h"

#include <algorithm>

#include "QV_Lib/Strings/QV_String.h"
#include "Tools/qvtext/CharacterScanner.h"

namespace qvtext {

namespace {

// Mac Japanese is read out through a buffer of 1023 bytes; a character takes at most two.
constexpr std::size_t kMacJapaneseRun = 511;

QV_String stringOf(UnitsView run) { return QV_String(run.data(), static_cast<int>(run.size())); }

// How much of the text the encoder took: every Shift-JIS or ISO-2022-JP character stands
// for one UTF-16 unit (both encodings hold only characters of the Basic Multilingual Plane).
std::size_t unitsIn(std::string_view bytes, Encoding encoding) {
    return CharacterScanner(encoding).countCharacters(bytes);
}

bool convertsWhole(UnitsView run, std::string& bytes) {
    stringOf(run).Get(bytes);
    return !bytes.empty();
}

}  // namespace

std::size_t TextEncoder::encode(UnitsView text, std::string& out) {
    // The string object reads and writes NUL-terminated bytes: NULs are encoded here.
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t nul =
            std::min(text.find(static_cast<unsigned short>(0), done), text.size());
        const std::size_t taken = encodeRun(text.substr(done, nul - done), out);
        done += taken;
        if (done < nul || nul == text.size()) return done;
        appendNul(out);
        ++done;
    }
    return done;
}

void TextEncoder::appendEncoded(std::string_view encoded, std::string& out) {
    encoding_ == Encoding::ISO2022JP ? joiner_.append(encoded, out) : void(out += encoded);
}

void TextEncoder::finish(std::string& out) {
    if (encoding_ == Encoding::ISO2022JP) joiner_.finish(out);
}

std::size_t TextEncoder::encodeRun(UnitsView run, std::string& out) {
    if (run.empty()) return 0;
    std::string bytes;
    switch (encoding_) {
        case Encoding::ShiftJIS:
            stringOf(run).GetSJIS(bytes);
            out += bytes;
            return unitsIn(bytes, encoding_);
        case Encoding::ISO2022JP:
            stringOf(run).GetJIS(bytes);
            joiner_.append(bytes, out);
            return unitsIn(bytes, encoding_);
        case Encoding::MacJapanese:
            return encodeMacJapanese(run, out);
        case Encoding::UTF8:
            stringOf(run).GetUTF8(bytes);
            out += bytes;
            return run.size();
        case Encoding::UTF16:
        case Encoding::UTF16BE:
        case Encoding::UTF16LE:
            appendUTF16(run, out);
            return run.size();
    }
    return 0;
}

std::size_t TextEncoder::encodeMacJapanese(UnitsView run, std::string& out) {
    std::string bytes;
    for (std::size_t done = 0; done < run.size();) {
        std::size_t length = std::min(kMacJapaneseRun, run.size() - done);
        if (!isCodePointBoundary(run, done + length)) --length;
        if (convertsWhole(run.substr(done, length), bytes)) {
            out += bytes;
            done += length;
            continue;
        }
        // The reading is all or nothing: the longest prefix that converts ends before the
        // first character Mac Japanese lacks.
        std::size_t fits = 0, fails = length;
        while (fails - fits > 1) {
            std::size_t middle = fits + (fails - fits) / 2;
            if (!isCodePointBoundary(run, done + middle)) --middle;
            if (middle == fits) break;
            (convertsWhole(run.substr(done, middle), bytes) ? fits : fails) = middle;
        }
        if (fits > 0 && convertsWhole(run.substr(done, fits), bytes)) out += bytes;
        return done + fits;
    }
    return run.size();
}

void TextEncoder::appendUTF16(UnitsView run, std::string& out) {
    Units units;
    stringOf(run).Get(units);
    const bool little = encoding_ == Encoding::UTF16LE;
    if (encoding_ == Encoding::UTF16 && !wroteByteOrderMark_) {
        out += "\xFE\xFF";
        wroteByteOrderMark_ = true;
    }
    for (const unsigned short unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += little ? low : high;
        out += little ? high : low;
    }
}

void TextEncoder::appendNul(std::string& out) {
    switch (encoding_) {
        case Encoding::ISO2022JP:
            return joiner_.append(std::string_view("\0", 1), out);
        case Encoding::UTF16:
        case Encoding::UTF16BE:
        case Encoding::UTF16LE:
            return appendUTF16(Units(1, 0), out);
        default:
            out += '\0';
    }
}

}  // namespace qvtext
