#include "Tools/qvtext/EncodingGuesser.h"

#include <algorithm>

namespace qvtext {

namespace {

// How much likelier, in eighths of a bit, the best reading must be than the next for the
// guess to name it alone: short texts that read as Japanese both ways stay ambiguous.
constexpr std::uint64_t kConvincingMargin = 16 * 8;

constexpr Encoding kCandidates[] = {Encoding::ShiftJIS,  Encoding::EUCJP,   Encoding::UTF8,
                                    Encoding::ISO2022JP, Encoding::UTF16BE, Encoding::UTF16LE};

Reading readingOf(const CandidateReading& candidate) {
    const bool marked = candidate.openedWithByteOrderMark();
    switch (candidate.encoding()) {
        case Encoding::EUCJP:
            return Reading::EUCJP;
        case Encoding::UTF8:
            return marked ? Reading::UTF8WithMark : Reading::UTF8;
        case Encoding::ISO2022JP:
            return Reading::ISO2022JP;
        case Encoding::UTF16BE:
            return marked ? Reading::UTF16BEWithMark : Reading::UTF16BE;
        case Encoding::UTF16LE:
            return marked ? Reading::UTF16LEWithMark : Reading::UTF16LE;
        default:
            return Reading::ShiftJIS;
    }
}

}  // namespace

std::string_view describe(Reading reading) {
    switch (reading) {
        case Reading::ShiftJIS:
            return "Shift-JIS (sjis)";
        case Reading::EUCJP:
            return "EUC-JP (eucjp)";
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

EncodingGuesser::EncodingGuesser() {
    for (const Encoding encoding : kCandidates) candidates_.emplace_back(encoding);
}

void EncodingGuesser::feed(std::string_view bytes) {
    size_ += bytes.size();
    const auto fitting = std::ranges::count_if(candidates_, &CandidateReading::fits);
    const auto weighing =
        fitting == 1 ? CandidateReading::Weighing::FitOnly : CandidateReading::Weighing::Full;
    for (CandidateReading& candidate : candidates_) candidate.feed(bytes, weighing);
}

Guess EncodingGuesser::guess() {
    std::vector<const CandidateReading*> fitting;
    Guess guess;
    for (CandidateReading& candidate : candidates_) {
        candidate.end();
        if (candidate.fits()) {
            fitting.push_back(&candidate);
        } else {
            guess.readableBytes = std::max(guess.readableBytes, candidate.badOffset().value_or(0));
        }
    }
    if (fitting.empty()) return guess;
    guess.readableBytes = 0;
    // A byte-order mark decides, as long as the rest converts in its encoding.
    const auto marked = std::ranges::find_if(
        fitting, [](const CandidateReading* c) { return c->openedWithByteOrderMark(); });
    if (marked != fitting.end()) fitting = {*marked};
    const auto textBeyondASCII = [](const CandidateReading* c) { return c->nonASCII() > 0; };
    const bool onlyASCII = std::ranges::none_of(fitting, textBeyondASCII);
    if (!onlyASCII) std::erase_if(fitting, [&](auto* c) { return !textBeyondASCII(c); });
    std::ranges::stable_sort(fitting, {}, &CandidateReading::cost);
    const std::uint64_t best = fitting.front()->cost();
    if (!onlyASCII) {
        std::erase_if(fitting, [&](auto* c) { return c->cost() - best >= kConvincingMargin; });
    }
    for (const CandidateReading* candidate : fitting)
        guess.readings.push_back(readingOf(*candidate));
    guess.lineEnds = fitting.front()->lineEnds().kind();
    if (fitting.size() == 1) return guess;
    if (onlyASCII) {
        guess.ambiguity = size_ == 0 ? "no text" : "ASCII only, read alike by each";
    } else {
        guess.ambiguity = "too little non-ASCII text to tell";
    }
    return guess;
}

}  // namespace qvtext
