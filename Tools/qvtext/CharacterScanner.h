#pragma once
// Steps through encoded text one character at a time, so input can be cut where no
// character is split. What the decoder treats as a unit of its own is a character here:
// an ISO-2022-JP escape sequence, a UTF-16 surrogate pair, a byte-order mark.

#include <cstddef>
#include <string>
#include <string_view>

#include "Tools/qvtext/Encoding.h"

namespace qvtext {

class CharacterScanner {
public:
    explicit CharacterScanner(Encoding encoding);

    // Length of the character at the start of `bytes`, or 0 when `bytes` ends inside it.
    // A byte that cannot start a character is a character of its own, for the decoder
    // to refuse.
    std::size_t measure(std::string_view bytes) const;
    // Steps over one character that measure() found whole, taking in the state it sets.
    void advance(std::string_view character);
    // Steps over the whole characters that `bytes` begins with; returns their length.
    std::size_t advanceOverWhole(std::string_view bytes);

    // The escape sequence that brings a fresh ISO-2022-JP decoder into the current shift
    // state; empty in the initial one.
    const std::string& shiftSequence() const { return shift_; }
    // What a fresh decoder must read before `following` to see it as it stands here: the
    // shift sequence before text; before an escape, the escape just passed, if any, since
    // two escapes in a row are not valid and cutting between them must not hide that.
    std::string_view prefixFor(std::string_view following) const;
    bool inDoubleByteShift() const { return doubleByte_; }

    bool littleEndian() const { return littleEndian_; }
    // The UTF-16 unit at byte `index` of `bytes`, in the current byte order.
    char16_t unitAt(std::string_view bytes, std::size_t index) const;
    // Whether `character`, found whole here, is the byte-order mark that may open input in
    // a Unicode encoding: a signature, which in UTF-16 sets the byte order, and no text.
    bool isByteOrderMark(std::string_view character) const;

private:
    bool carriesNoState() const;
    std::size_t lengthOfWhole(std::string_view bytes) const;
    std::size_t lengthOfWholeUTF16(std::string_view bytes) const;
    std::size_t advanceOverWholeISO2022JP(std::string_view bytes);
    // measure() for the encodings that carry no state.
    std::size_t measureStateless(std::string_view bytes) const;
    bool isShiftJIS() const;
    std::size_t measureShiftJIS(std::string_view bytes) const;
    std::size_t measureEUCJP(std::string_view bytes) const;
    std::size_t measureUTF8(std::string_view bytes) const;
    std::size_t measureUTF16(std::string_view bytes) const;
    std::size_t measureISO2022JP(std::string_view bytes) const;
    void advanceISO2022JP(std::string_view character);

    Encoding encoding_;
    std::string shift_;
    std::string lastEscape_;
    bool doubleByte_ = false;
    bool littleEndian_ = false;
    bool atStart_ = true;
};

}  // namespace qvtext
