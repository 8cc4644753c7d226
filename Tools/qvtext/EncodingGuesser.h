#pragma once
// Names the likely encoding of an input and the kind of its line ends, from the whole input
// taken in chunks. An encoding is named only where the bytes convert under it without
// error; of those, the reading whose text is likeliest Japanese comes first, and when
// another comes too close the guess says it is ambiguous rather than picking one silently.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/qvtext/CandidateReading.h"

namespace qvtext {

enum class Reading {
    ShiftJIS,
    EUCJP,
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
    EncodingGuesser();

    void feed(std::string_view bytes);
    // Once the whole input is fed.
    Guess guess();

private:
    std::vector<CandidateReading> candidates_;
    std::uint64_t size_ = 0;
};

}  // namespace qvtext
