#include "Tools/qvtext/EncodingGuesser.h"

#include <algorithm>
#include <array>

namespace qvtext {

namespace {

constexpr std::string_view kUTF8Mark = "\xEF\xBB\xBF";

// Shift-JIS text seldom stays well-formed UTF-8 for long, while short UTF-8 text often
// reads as Shift-JIS too: from this many multi-byte sequences on, UTF-8 is taken.
constexpr std::uint64_t kConvincingUTF8Sequences = 4;

constexpr std::array<Reading, 5> kCandidates{Reading::ShiftJIS, Reading::UTF8, Reading::ISO2022JP,
                                             Reading::UTF16BE, Reading::UTF16LE};

}  // namespace

std::string_view describe(Reading reading) {
    switch (reading) {
        case Reading::ShiftJIS:
            return "Shift-JIS (sjis)";
        case Reading::UTF8:
            return "UTF-8 (utf8)";
        case Reading::UTF8WithMark:
            return "UTF-8 with byte-order mark (utf8)";
        case Reading::ISO2022JP:
            return "ISO-2022-JP (jis)";
        case Reading::UTF16BE:
            return "UTF-16BE without byte-order mark (utf16be)";
        case Reading::UTF16LE:
            return "UTF-16LE without byte-order mark (utf16le)";
        case Reading::UTF16BEWithMark:
            return "UTF-16BE with byte-order mark (utf16)";
        case Reading::UTF16LEWithMark:
            return "UTF-16LE with byte-order mark (utf16)";
    }
    return "?";
}

void EncodingGuesser::feed(std::string_view bytes) {
    if (head_.size() < kUTF8Mark.size()) {
        head_ += bytes.substr(0, kUTF8Mark.size() - head_.size());
    }
    size_ += bytes.size();
    for (const char byte : bytes) byteLineEnds_.add(static_cast<unsigned char>(byte));
    shiftJIS_.feed(bytes);
    utf8_.feed(bytes);
    jis_.feed(bytes);
    utf16be_.feed(bytes);
    utf16le_.feed(bytes);
}

Guess EncodingGuesser::guess() {
    shiftJIS_.end();
    utf8_.end();
    jis_.end();
    utf16be_.end();
    utf16le_.end();

    Guess guess;
    // A byte-order mark decides, as long as the rest reads in its encoding.
    for (const Reading marked :
         {Reading::UTF16BEWithMark, Reading::UTF16LEWithMark, Reading::UTF8WithMark}) {
        if (evidenceFor(marked).fits) {
            guess.readings = {marked};
            guess.lineEnds = lineEndsFor(marked);
            return guess;
        }
    }
    bool anySupported = false;
    guess.readings = fitting(anySupported);
    if (guess.readings.empty()) {
        guess.readableBytes = readableBytes();
        return guess;
    }
    guess.lineEnds = lineEndsFor(guess.readings.front());
    if (guess.readings.size() == 1) return guess;
    // Text that is not ASCII and fits two encodings speaks for one: this is ASCII.
    if (!anySupported) {
        guess.ambiguity = size_ == 0 ? "no text" : "ASCII only, read alike by each";
        return guess;
    }
    const bool utf8Convinces = utf8_.sequences() >= kConvincingUTF8Sequences;
    if (utf8Convinces && std::ranges::find(guess.readings, Reading::UTF8) != guess.readings.end()) {
        guess.readings = {Reading::UTF8};
        return guess;
    }
    guess.ambiguity = "too little non-ASCII text to tell";
    return guess;
}

// The candidates that fit; of them, those that something speaks for, when any does.
std::vector<Reading> EncodingGuesser::fitting(bool& anySupported) const {
    std::vector<Reading> fits, withSupport;
    for (const Reading candidate : kCandidates) {
        const Evidence evidence = evidenceFor(candidate);
        if (!evidence.fits) continue;
        fits.push_back(candidate);
        if (evidence.support > 0) withSupport.push_back(candidate);
    }
    anySupported = !withSupport.empty();
    return anySupported ? withSupport : fits;
}

Evidence EncodingGuesser::evidenceFor(Reading reading) const {
    switch (reading) {
        case Reading::ShiftJIS:
            return shiftJIS_.evidence();
        case Reading::UTF8:
            return utf8_.evidence();
        case Reading::UTF8WithMark:
            return head_ == kUTF8Mark ? utf8_.evidence() : Evidence{.fits = false};
        case Reading::ISO2022JP:
            return jis_.evidence();
        case Reading::UTF16BE:
            return utf16be_.evidence();
        case Reading::UTF16LE:
            return utf16le_.evidence();
        case Reading::UTF16BEWithMark:
            return utf16be_.hasByteOrderMark() ? utf16be_.evidence() : Evidence{.fits = false};
        case Reading::UTF16LEWithMark:
            return utf16le_.hasByteOrderMark() ? utf16le_.evidence() : Evidence{.fits = false};
    }
    return {.fits = false};
}

std::uint64_t EncodingGuesser::readableBytes() const {
    std::uint64_t most = 0;
    for (const Reading candidate : kCandidates) {
        const Evidence evidence = evidenceFor(candidate);
        if (evidence.badOffset) most = std::max(most, *evidence.badOffset);
    }
    return most;
}

std::string EncodingGuesser::lineEndsFor(Reading reading) const {
    switch (reading) {
        case Reading::UTF16BE:
        case Reading::UTF16BEWithMark:
            return utf16be_.lineEnds().kind();
        case Reading::UTF16LE:
        case Reading::UTF16LEWithMark:
            return utf16le_.lineEnds().kind();
        default:
            // Neither CR nor LF is ever part of another character in the byte encodings.
            return byteLineEnds_.kind();
    }
}

}  // namespace qvtext
