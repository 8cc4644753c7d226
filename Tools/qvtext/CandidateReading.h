#pragma once
// One reading of an input in one encoding, that the encoding guesser weighs. It takes the
// input in chunks cut anywhere and decodes it as convert would, so it fits only where
// `convert --from` that encoding converts the same bytes without error; and it adds up
// what the text it reads costs under the model of Japanese text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Tools/qvtext/CharacterScanner.h"
#include "Tools/qvtext/Encoding.h"
#include "Tools/qvtext/LineEndCounter.h"
#include "Tools/qvtext/TextDecoder.h"
#include "Tools/qvtext/Units.h"

namespace qvtext {

class CandidateReading {
public:
    explicit CandidateReading(Encoding encoding);

    // Once a reading is the only one left, what its text costs decides nothing: only
    // whether it converts (and holds no NUL) is still found, and its line ends counted.
    enum class Weighing { Full, FitOnly };
    void feed(std::string_view bytes, Weighing weighing = Weighing::Full);
    // Once the whole input is fed.
    void end();

    Encoding encoding() const { return encoding_; }
    bool fits() const { return fits_; }
    // Where the bytes stopped converting, when they did at a byte.
    std::optional<std::uint64_t> badOffset() const { return badOffset_; }
    // Eighths of a bit, over the whole text.
    std::uint64_t cost() const { return cost_; }
    // Characters beyond ASCII: without any, every reading of the bytes is the same text.
    std::uint64_t nonASCII() const { return nonASCII_; }
    bool openedWithByteOrderMark() const { return byteOrderMark_; }
    const LineEndCounter& lineEnds() const { return lineEnds_; }

private:
    void take(UnitsView text, const Piece& piece);
    void takeFitOnly(std::string_view bytes, const Piece& piece);
    void fail(std::optional<std::uint64_t> offset);

    Encoding encoding_;
    TextDecoder decoder_;
    CharacterScanner scanner_;
    std::string pending_;       // the start of a character still to be completed
    std::uint64_t offset_ = 0;  // of pending_[0]
    bool fits_ = true;
    std::optional<std::uint64_t> badOffset_;
    std::uint64_t cost_ = 0;
    std::uint64_t nonASCII_ = 0;
    std::uint64_t units_ = 0;
    std::uint64_t textUnits_ = 0;  // of UTF-16 read without a mark: see take()
    bool byteOrderMark_ = false;
    LineEndCounter lineEnds_;
};

}  // namespace qvtext
