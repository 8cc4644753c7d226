#pragma once
// The readings of an input that the encoding guesser weighs, one check per encoding. Each
// takes the input in chunks cut anywhere, finds whether the whole input is valid in its
// encoding (and where it stops being so), and counts what speaks for the encoding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Tools/qvtext/LineEndCounter.h"

namespace qvtext {

struct Evidence {
    bool fits = true;
    std::optional<std::uint64_t> badOffset = {};  // where it stopped fitting, when at a byte
    std::uint64_t support = 0;  // characters or marks that plain ASCII would not have
};

// Shift-JIS (code page 932) by the byte ranges of its characters. Support is the non-ASCII
// characters, counted only when at least half of the two-byte ones have the lead bytes of
// common text (punctuation, kana, the kanji of both levels, the carriers' pictograms).
class ShiftJISCheck {
public:
    void feed(std::string_view bytes);
    void end();
    Evidence evidence() const;

private:
    void take(std::uint8_t byte);
    void fail(std::uint64_t offset);

    std::uint64_t offset_ = 0;
    std::optional<std::uint8_t> lead_;
    std::uint64_t twoByte_ = 0;
    std::uint64_t common_ = 0;
    std::uint64_t halfWidth_ = 0;
    std::optional<std::uint64_t> bad_;
};

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF. Support is
// the multi-byte sequences.
class UTF8Check {
public:
    void feed(std::string_view bytes);
    void end();
    Evidence evidence() const;
    std::uint64_t sequences() const { return sequences_; }

private:
    void take(std::uint8_t byte);
    void startSequence(std::uint8_t byte);
    void fail(std::uint64_t offset);

    std::uint64_t offset_ = 0;
    std::uint64_t start_ = 0;                // of the sequence being read
    int needed_ = 0;                         // continuation bytes still to come
    std::uint8_t low_ = 0x80, high_ = 0xBF;  // the range of the next one
    std::uint64_t sequences_ = 0;
    std::optional<std::uint64_t> bad_;
};

// ISO-2022-JP: seven bits, the escapes that designate ASCII, JIS Roman, half-width katakana
// and the two JIS X 0208 sets, two-byte characters whole. Support is the escapes.
class ISO2022JPCheck {
public:
    void feed(std::string_view bytes);
    void end();
    Evidence evidence() const;

private:
    void take(std::uint8_t byte);
    void takeEscapeByte(std::uint8_t byte);
    void takeTwoByte(std::uint8_t byte);
    void fail(std::uint64_t offset);

    std::uint64_t offset_ = 0;
    std::optional<std::uint64_t> escapeStart_;  // while an escape is read
    std::string escape_;                        // its bytes after ESC
    bool afterEscape_ = false;
    bool twoByte_ = false;
    std::optional<std::uint64_t> firstHalf_;  // of a two-byte character
    std::uint64_t escapes_ = 0;
    std::optional<std::uint64_t> bad_;
};

// UTF-16 in one byte order: whole units, surrogates paired, no U+0000 (which text does not
// hold and binary data does), no U+FFFE or U+FFFF. Without a byte-order mark it fits only when zero
// bytes stand mostly where this byte order puts the high byte of ASCII and Latin characters.
// Support is those zero bytes. It counts its own line ends, unit by unit.
class UTF16Check {
public:
    enum class Order { BigEndian, LittleEndian };

    explicit UTF16Check(Order order) : order_(order) {}

    void feed(std::string_view bytes);
    void end();
    Evidence evidence() const;
    bool hasByteOrderMark() const { return byteOrderMark_; }
    const LineEndCounter& lineEnds() const { return lineEnds_; }

private:
    void take(char16_t unit, std::uint64_t offset);
    void fail(std::uint64_t offset);

    Order order_;
    std::uint64_t offset_ = 0;
    std::optional<std::uint8_t> firstByte_;
    std::optional<std::uint64_t> highSurrogate_;  // its offset, while its pair is open
    std::uint64_t zeroHigh_ = 0;                  // units whose high byte is zero
    std::uint64_t zeroLow_ = 0;                   // units whose low byte alone is zero
    bool byteOrderMark_ = false;
    LineEndCounter lineEnds_;
    std::optional<std::uint64_t> bad_;
};

}  // namespace qvtext
