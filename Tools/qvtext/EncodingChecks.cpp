#include "Tools/qvtext/EncodingChecks.h"

#include <array>

#include "Platform/CoreFoundation/ShiftJISBytes.h"

namespace qvtext {

namespace {

constexpr std::uint8_t kEscape = 0x1B;

// Punctuation, Roman letters and kana (0x81-0x84), the NEC row of circled numbers (0x87),
// the kanji of both levels (0x88-0x9F, 0xE0-0xEA) and the user-defined area the carriers put
// their pictograms in. The rest is empty or the rarer IBM extensions.
bool isCommonLead(std::uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x84) || (byte >= 0x87 && byte <= 0x9F) ||
           (byte >= 0xE0 && byte <= 0xEA) || shiftjis::isPictogramLeadByte(byte);
}

constexpr std::array<std::string_view, 5> kDesignations{"(B", "(J", "(I", "$@", "$B"};

bool startsADesignation(std::string_view bytes) {
    for (const std::string_view designation : kDesignations) {
        if (designation.starts_with(bytes)) return true;
    }
    return false;
}

bool isDesignation(std::string_view bytes) {
    for (const std::string_view designation : kDesignations) {
        if (designation == bytes) return true;
    }
    return false;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

Evidence evidenceOf(const std::optional<std::uint64_t>& bad, std::uint64_t support) {
    if (bad) return {.fits = false, .badOffset = bad};
    return {.support = support};
}

}  // namespace

// Shift-JIS

void ShiftJISCheck::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        if (bad_) return;
        take(static_cast<std::uint8_t>(byte));
        ++offset_;
    }
}

void ShiftJISCheck::take(std::uint8_t byte) {
    if (lead_) {
        if (!shiftjis::isTrailByte(byte)) return fail(offset_ - 1);
        ++twoByte_;
        if (isCommonLead(*lead_)) ++common_;
        lead_.reset();
    } else if (shiftjis::isLeadByte(byte)) {
        lead_ = byte;
    } else if (shiftjis::isHalfWidthKatakana(byte)) {
        ++halfWidth_;
    } else if (byte == 0 || byte >= 0x80) {
        fail(offset_);
    }
}

void ShiftJISCheck::end() {
    if (lead_ && !bad_) fail(offset_ - 1);
}

Evidence ShiftJISCheck::evidence() const {
    const bool plausible = common_ * 2 >= twoByte_;
    return evidenceOf(bad_, plausible ? twoByte_ + halfWidth_ : 0);
}

void ShiftJISCheck::fail(std::uint64_t offset) {
    if (!bad_) bad_ = offset;
}

// UTF-8

void UTF8Check::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        if (bad_) return;
        take(static_cast<std::uint8_t>(byte));
        ++offset_;
    }
}

void UTF8Check::take(std::uint8_t byte) {
    if (needed_ == 0) return startSequence(byte);
    if (byte < low_ || byte > high_) return fail(start_);
    low_ = 0x80;
    high_ = 0xBF;
    if (--needed_ == 0) ++sequences_;
}

void UTF8Check::startSequence(std::uint8_t byte) {
    start_ = offset_;
    if (byte == 0) return fail(offset_);
    if (byte < 0x80) return;
    if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2;
        // E0 would be overlong below A0; ED would give surrogates from A0.
        if (byte == 0xE0) low_ = 0xA0;
        if (byte == 0xED) high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3;
        // F0 would be overlong below 90; F4 would pass U+10FFFF from 90.
        if (byte == 0xF0) low_ = 0x90;
        if (byte == 0xF4) high_ = 0x8F;
    } else {
        fail(offset_);
    }
}

void UTF8Check::end() {
    if (needed_ > 0) fail(start_);
}

Evidence UTF8Check::evidence() const { return evidenceOf(bad_, sequences_); }

void UTF8Check::fail(std::uint64_t offset) {
    if (!bad_) bad_ = offset;
}

// ISO-2022-JP

void ISO2022JPCheck::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        if (bad_) return;
        take(static_cast<std::uint8_t>(byte));
        ++offset_;
    }
}

void ISO2022JPCheck::take(std::uint8_t byte) {
    if (byte == 0 || byte >= 0x80) return fail(offset_);
    if (escapeStart_) return takeEscapeByte(byte);
    if (byte == kEscape) {
        // Two escapes in a row designate nothing in between: the decoder refuses them.
        if (firstHalf_) return fail(*firstHalf_);
        if (afterEscape_) return fail(offset_);
        escapeStart_ = offset_;
        escape_.clear();
        return;
    }
    afterEscape_ = false;
    if (twoByte_) takeTwoByte(byte);
}

void ISO2022JPCheck::takeEscapeByte(std::uint8_t byte) {
    escape_ += static_cast<char>(byte);
    if (isDesignation(escape_)) {
        twoByte_ = escape_[0] == '$';
        escapeStart_.reset();
        afterEscape_ = true;
        ++escapes_;
    } else if (!startsADesignation(escape_)) {
        fail(*escapeStart_);
    }
}

void ISO2022JPCheck::takeTwoByte(std::uint8_t byte) {
    if (byte >= 0x21 && byte <= 0x7E) {
        if (firstHalf_) {
            firstHalf_.reset();
        } else {
            firstHalf_ = offset_;
        }
        return;
    }
    if (firstHalf_) return fail(*firstHalf_);
    // Line ends return to ASCII, as mail text does; other controls have no place here.
    if (byte == '\r' || byte == '\n') {
        twoByte_ = false;
    } else {
        fail(offset_);
    }
}

void ISO2022JPCheck::end() {
    if (escapeStart_) fail(*escapeStart_);
    if (firstHalf_) fail(*firstHalf_);
}

Evidence ISO2022JPCheck::evidence() const { return evidenceOf(bad_, escapes_); }

void ISO2022JPCheck::fail(std::uint64_t offset) {
    if (!bad_) bad_ = offset;
}

// UTF-16

void UTF16Check::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (bad_) return;
        const auto byte = static_cast<std::uint8_t>(c);
        if (!firstByte_) {
            firstByte_ = byte;
        } else {
            const bool big = order_ == Order::BigEndian;
            const auto unit =
                static_cast<char16_t>(big ? *firstByte_ << 8 | byte : byte << 8 | *firstByte_);
            take(unit, offset_ - 1);
            firstByte_.reset();
        }
        ++offset_;
    }
}

void UTF16Check::take(char16_t unit, std::uint64_t offset) {
    if (offset == 0 && unit == 0xFEFF) {
        byteOrderMark_ = true;
        return;
    }
    if (highSurrogate_) {
        if (!isLowSurrogate(unit)) return fail(*highSurrogate_);
        highSurrogate_.reset();
        return;
    }
    // U+FFFE is a byte-order mark read in the other order; neither it nor U+FFFF is text.
    if (unit == 0 || unit >= 0xFFFE || isLowSurrogate(unit)) return fail(offset);
    if (isHighSurrogate(unit)) {
        highSurrogate_ = offset;
        return;
    }
    if (unit >> 8 == 0) {
        ++zeroHigh_;
    } else if ((unit & 0xFF) == 0) {
        ++zeroLow_;
    }
    lineEnds_.add(unit);
}

void UTF16Check::end() {
    if (firstByte_) fail(offset_ - 1);
    if (highSurrogate_) fail(*highSurrogate_);
}

// Japanese text has few characters whose low byte is zero (U+3000, U+4E00, ...); ASCII and
// line ends give the high zero bytes.
Evidence UTF16Check::evidence() const {
    if (bad_) return evidenceOf(bad_, 0);
    const bool pattern = zeroHigh_ > 0 && zeroHigh_ >= 4 * zeroLow_;
    if (!byteOrderMark_ && !pattern) return {.fits = false};
    return {.support = zeroHigh_ + (byteOrderMark_ ? 1 : 0)};
}

void UTF16Check::fail(std::uint64_t offset) {
    if (!bad_) bad_ = offset;
}

}  // namespace qvtext
