#pragma once
// Names the likely encoding of an input and the kind of its line ends, from the whole input
// taken in chunks, and says when the input leaves more than one encoding open rather than
// picking one silently.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/qvtext/EncodingChecks.h"
#include "Tools/qvtext/LineEndCounter.h"

namespace qvtext {

enum class Reading {
    ShiftJIS,
    UTF8,
    UTF8WithMark,
    ISO2022JP,
    UTF16BE,
    UTF16LE,
    UTF16BEWithMark,
    UTF16LEWithMark,
};

// "Shift-JIS (sjis)": the encoding and the name qvtext gives it.
std::string_view describe(Reading reading);

struct Guess {
    // The encodings the input may be in, the likeliest first; empty when none fits.
    std::vector<Reading> readings;
    // Why more than one remains: empty when one does.
    std::string ambiguity;
    // As the first reading sees them.
    std::string lineEnds;
    // When none fits: the most bytes that any encoding read before it failed.
    std::uint64_t readableBytes = 0;
};

class EncodingGuesser {
public:
    void feed(std::string_view bytes);
    // Once the whole input is fed.
    Guess guess();

private:
    std::vector<Reading> fitting(bool& anySupported) const;
    Evidence evidenceFor(Reading reading) const;
    std::uint64_t readableBytes() const;
    std::string lineEndsFor(Reading reading) const;

    std::string head_;  // the first bytes, where byte-order marks stand
    std::uint64_t size_ = 0;
    ShiftJISCheck shiftJIS_;
    UTF8Check utf8_;
    ISO2022JPCheck jis_;
    UTF16Check utf16be_{UTF16Check::Order::BigEndian};
    UTF16Check utf16le_{UTF16Check::Order::LittleEndian};
    LineEndCounter byteLineEnds_;
};

}  // namespace qvtext
