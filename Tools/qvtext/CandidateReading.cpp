#include "Tools/qvtext/CandidateReading.h"

#include <cstring>

#include "Tools/qvtext/JapaneseModel.h"

namespace qvtext {

namespace {

// UTF-16 reads almost any bytes of even length. Text has its ASCII, Latin letters, CJK
// signs, kana and full-width forms in a few ranges of high bytes (0x00, 0x30, 0xFF); bytes
// that are not UTF-16 spread over all of them. From this many units on, a reading without
// a mark in which fewer than a quarter fall there is no longer taken for text.
constexpr std::uint64_t kUnitsToJudgeUTF16 = 64;

bool isInTextRange(char16_t unit) {
    const unsigned high = unit >> 8;
    return high == 0x00 || high == 0x30 || high == 0xFF;
}

}  // namespace

CandidateReading::CandidateReading(Encoding encoding)
    : encoding_(encoding), decoder_(encoding), scanner_(encoding) {}

void CandidateReading::feed(std::string_view bytes, Weighing weighing) {
    if (!fits_) return;
    pending_ += bytes;
    const CharacterScanner start = scanner_;
    const std::size_t whole = scanner_.advanceOverWhole(pending_);
    if (whole == 0) return;
    const Piece piece{
        .bytes = std::string_view(pending_).substr(0, whole), .offset = offset_, .start = start};
    if (offset_ == 0) {
        byteOrderMark_ = start.isByteOrderMark(piece.bytes.substr(0, isUTF16(encoding_) ? 2 : 3));
    }
    std::optional<std::size_t> badByte;
    if (weighing == Weighing::FitOnly && !isUTF16(encoding_)) {
        badByte = decoder_.firstBadByte(piece);
        takeFitOnly(piece.bytes.substr(0, badByte.value_or(piece.bytes.size())), piece);
    } else {
        const Decoded decoded = decoder_.decode(piece);
        badByte = decoded.badByte;
        take(decoded.text, piece);
    }
    if (fits_ && badByte) fail(offset_ + *badByte);
    if (!fits_) return;
    pending_.erase(0, whole);
    offset_ += whole;
}

void CandidateReading::end() {
    if (fits_ && !pending_.empty()) fail(offset_);
    const bool looksLikeText = byteOrderMark_ || (units_ > 0 && textUnits_ * 4 >= units_);
    if (fits_ && isUTF16(encoding_) && !looksLikeText) fail(std::nullopt);
}

void CandidateReading::take(UnitsView text, const Piece& piece) {
    for (std::size_t i = 0; i < text.size() && fits_; ++i) {
        std::size_t length = 1;
        const char32_t character = codePointAt(text, i, &length);
        // Text holds no NUL, nor the two code points that are never characters (U+FFFE is
        // a byte-order mark read in the wrong order); binary data does.
        if (character == 0 || character == 0xFFFE || character == 0xFFFF) {
            return fail(piece.offset + decoder_.byteOffsetOfUnit(piece, i));
        }
        cost_ += japaneseCost(character);
        if (character >= 0x80) ++nonASCII_;
        i += length - 1;
    }
    lineEnds_.addRun(text);
    if (!isUTF16(encoding_) || byteOrderMark_ || !fits_) return;
    // Judged unit by unit, so that where the input was cut decides nothing.
    for (const unsigned short unit : text) {
        ++units_;
        if (isInTextRange(unit)) ++textUnits_;
        if (units_ >= kUnitsToJudgeUTF16 && textUnits_ * 4 < units_) return fail(std::nullopt);
    }
}

// In the byte encodings a NUL byte is U+0000, and neither CR nor LF is part of another
// character.
void CandidateReading::takeFitOnly(std::string_view bytes, const Piece& piece) {
    const void* nul = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
    if (nul) return fail(piece.offset + (static_cast<const char*>(nul) - bytes.data()));
    lineEnds_.addRun(bytes);
}

void CandidateReading::fail(std::optional<std::uint64_t> offset) {
    fits_ = false;
    badOffset_ = offset;
    pending_.clear();
}

}  // namespace qvtext
