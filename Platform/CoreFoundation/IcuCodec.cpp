#include "Platform/CoreFoundation/IcuCodec.h"

#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstring>

namespace qvplat {
namespace {

// Text is encoded a piece at a time so the offsets that tie bytes to characters stay small.
constexpr CFIndex kChunkUnits = 4096;
// Room beyond the converter's own bound for the escape that ends a stateful text.
constexpr CFIndex kScratchSlack = 64;

UChar microsoftCodePoint(UChar unit) {
    switch (unit) {
        case 0x301C:
            return 0xFF5E;  // WAVE DASH -> FULLWIDTH TILDE (0x8160)
        case 0x2014:
            return 0x2015;  // EM DASH -> HORIZONTAL BAR (0x815C)
        case 0x2016:
            return 0x2225;  // DOUBLE VERTICAL LINE -> PARALLEL TO (0x8161)
        case 0x2212:
            return 0xFF0D;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS (0x817C)
        case 0x00A2:
            return 0xFFE0;  // CENT SIGN -> FULLWIDTH CENT SIGN (0x8191)
        case 0x00A3:
            return 0xFFE1;  // POUND SIGN -> FULLWIDTH POUND SIGN (0x8192)
        case 0x00AC:
            return 0xFFE2;  // NOT SIGN -> FULLWIDTH NOT SIGN (0x81CA)
        default:
            return unit;
    }
}

// The converter's reading of 0x1A, 0x1C and 0x7F back to those code points, and the
// inverse: the code point the converter writes as each of those bytes.
UChar restoredControl(UChar unit) {
    switch (unit) {
        case 0x1C:
            return 0x1A;
        case 0x7F:
            return 0x1C;
        case 0x1A:
            return 0x7F;
        default:
            return unit;
    }
}
UChar swappedControl(UChar unit) {
    switch (unit) {
        case 0x1A:
            return 0x1C;
        case 0x1C:
            return 0x7F;
        case 0x7F:
            return 0x1A;
        default:
            return unit;
    }
}

// None of the three is ever the second byte of a two-byte character.
bool holdsSwappedControl(std::span<const UInt8> bytes) {
    if (bytes.empty()) return false;  // memchr must not see the null pointer of an empty span
    for (const int control : {0x1A, 0x1C, 0x7F}) {
        if (std::memchr(bytes.data(), control, bytes.size())) return true;
    }
    return false;
}

// ICU's own substitute callback writes U+001A for a bad single byte; text shown to a user
// reads better with U+FFFD everywhere.
void replaceWithReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*,
                                     int32_t, UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    static const UChar kReplacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

// ICU's own stop and substitute callbacks let default-ignorable code points (U+200B, U+FEFF,
// U+00AD, ...) vanish without a trace; these treat them as any other character the
// encoding lacks, so a caller sees where each one stands.
void stopAtUnmappable(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
                      UConverterCallbackReason, UErrorCode*) {}

void substituteUnmappable(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                          UChar32, UConverterCallbackReason reason, UErrorCode* status) {
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, status);
}

}  // namespace

std::unique_ptr<IcuCodec> IcuCodec::open(const char* name, JisCodePoints jisCodePoints,
                                         ControlCodes controlCodes) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status) || !converter) return nullptr;
    return std::unique_ptr<IcuCodec>(
        new IcuCodec(std::move(converter), jisCodePoints, controlCodes));
}

IcuCodec::IcuCodec(Converter converter, JisCodePoints jisCodePoints, ControlCodes controlCodes)
    : converter_(std::move(converter)),
      jisCodePoints_(jisCodePoints),
      controlCodes_(controlCodes),
      stateful_(ucnv_getType(converter_.get()) == UCNV_ISO_2022),
      maxBytesPerUnit_(ucnv_getMaxCharSize(converter_.get())),
      maxBytesPerText_(stateful_ ? maxBytesPerUnit_ : 0),
      units_(mapsUnitsBeforeEncoding() ? kChunkUnits : 0),
      bytes_(static_cast<std::size_t>(kChunkUnits * maxBytesPerUnit_ + kScratchSlack)),
      offsets_(bytes_.size()) {}

void IcuCodec::prepareDecoding(InvalidBytes policy) {
    UConverter* converter = converter_.get();
    ucnv_resetToUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    if (policy == InvalidBytes::Fail) {
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    } else {
        ucnv_setToUCallBack(converter, replaceWithReplacementCharacter, nullptr, nullptr, nullptr,
                            &status);
    }
}

bool IcuCodec::decode(std::span<const UInt8> bytes, Representation, InvalidBytes policy,
                      std::u16string& out) {
    prepareDecoding(policy);
    const char* source = reinterpret_cast<const char*>(bytes.data());
    const char* sourceLimit = source + bytes.size();
    // One unit per byte covers every encoding served here; the loop grows for any other.
    out.resize(bytes.size());
    std::size_t written = 0;
    UErrorCode status;
    do {
        status = U_ZERO_ERROR;
        UChar* target = out.data() + written;
        ucnv_toUnicode(converter_.get(), &target, out.data() + out.size(), &source, sourceLimit,
                       nullptr, true, &status);
        written = static_cast<std::size_t>(target - out.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) out.resize(out.size() * 2 + 16);
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    out.resize(written);
    // Text rarely holds these controls: a quick look at the bytes saves a pass over the text.
    if (controlCodes_ == ControlCodes::SwappedByConverter && holdsSwappedControl(bytes)) {
        std::transform(out.begin(), out.end(), out.begin(), restoredControl);
    }
    return U_SUCCESS(status);
}

bool IcuCodec::mapsUnitsBeforeEncoding() const {
    return jisCodePoints_ == JisCodePoints::Accepted ||
           controlCodes_ == ControlCodes::SwappedByConverter;
}

UChar IcuCodec::unitForConverter(UChar unit) const {
    // Kana, kanji and most other text lie outside the few units mapped below.
    if (unit > 0x301C || (unit > 0x00AC && unit < 0x2014)) return unit;
    if (jisCodePoints_ == JisCodePoints::Accepted) unit = microsoftCodePoint(unit);
    return controlCodes_ == ControlCodes::SwappedByConverter ? swappedControl(unit) : unit;
}

void IcuCodec::prepareEncoding(UInt8 lossByte) {
    UConverter* converter = converter_.get();
    ucnv_resetFromUnicode(converter);
    UErrorCode status = U_ZERO_ERROR;
    if (lossByte == 0) {
        ucnv_setFromUCallBack(converter, stopAtUnmappable, nullptr, nullptr, nullptr, &status);
        return;
    }
    const char substitute = static_cast<char>(lossByte);
    ucnv_setSubstChars(converter, &substitute, 1, &status);
    ucnv_setFromUCallBack(converter, substituteUnmappable, nullptr, nullptr, nullptr, &status);
}

CFIndex IcuCodec::encode(std::u16string_view text, const EncodeOptions& options, ByteSink& sink) {
    prepareEncoding(options.lossByte);
    if (!stateful_) return encodeStream(text, sink);
    // A stateful encoding returns to ASCII only where the text ends, so a text cut short
    // ends in an escape of its own, which may push out a last character or two. Where it
    // stops is found by counting; then the prefix is written as a whole text. With room for
    // the longest bytes the text can take, it is written at once, and counted only when a
    // character it cannot represent stopped it.
    const auto length = static_cast<CFIndex>(text.size());
    if (length <= (sink.room() - maxBytesPerText_) / maxBytesPerUnit_) {
        ByteSink whole = sink;
        if (encodeStream(text, whole) == length) {
            sink = whole;
            return length;
        }
        prepareEncoding(options.lossByte);
    }
    auto prefix = [&](CFIndex units) { return text.substr(0, static_cast<std::size_t>(units)); };
    ByteSink trial = ByteSink::counting(sink.room());
    CFIndex converted = encodeStream(text, trial);
    while (converted > 0 && converted < length) {
        ByteSink retrial = ByteSink::counting(sink.room());
        prepareEncoding(options.lossByte);
        const CFIndex again = encodeStream(prefix(converted), retrial);
        if (again == converted) break;
        converted = again;
    }
    prepareEncoding(options.lossByte);
    return encodeStream(prefix(converted), sink);
}

CFIndex IcuCodec::encodeStream(std::u16string_view text, ByteSink& sink) {
    const auto total = static_cast<CFIndex>(text.size());
    CFIndex done = 0;
    for (;;) {
        CFIndex end = std::min(total, done + kChunkUnits);
        if (end < total && U16_IS_LEAD(text[end - 1])) --end;  // a pair stays in one piece
        const CFIndex count = end - done;
        const UChar* units = text.data() + done;
        if (mapsUnitsBeforeEncoding()) {
            std::transform(units, units + count, units_.begin(),
                           [this](UChar unit) { return unitForConverter(unit); });
            units = units_.data();
        }
        const bool last = end == total;
        const CFIndex written = encodeChunk(units, count, last, sink);
        done += written;
        if (written < count || last) return done;
    }
}

CFIndex IcuCodec::encodeChunk(const UChar* units, CFIndex count, bool last, ByteSink& sink) {
    const UChar* source = units;
    char* target = bytes_.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter_.get(), &target, bytes_.data() + bytes_.size(), &source,
                     units + count, offsets_.data(), static_cast<UBool>(last), &status);
    CFIndex produced = target - bytes_.data();
    const bool overflowed = status == U_BUFFER_OVERFLOW_ERROR && produced > 0;
    CFIndex heldBack = 0;
    if (overflowed) {
        // The scratch is sized by the converter's own bound, so this is not expected; the
        // last character may be cut, so it is held back.
        CFIndex lastStart = produced - 1;
        while (lastStart > 0 && offsets_[lastStart - 1] == offsets_[produced - 1]) --lastStart;
        heldBack = std::max<CFIndex>(offsets_[lastStart], 0);
        produced = lastStart;
    }
    const CFIndex unfit = deliverWholeCharacters(produced, sink);
    if (unfit >= 0) return unfit;
    if (overflowed) return heldBack;
    if (U_SUCCESS(status)) return count;
    // Stopped before a character the encoding cannot represent.
    UChar invalid[4];
    int8_t invalidLength = 4;
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_getInvalidUChars(converter_.get(), invalid, &invalidLength, &ignored);
    return std::max<CFIndex>((source - units) - invalidLength, 0);
}

// Hands the scratch output to the sink one character at a time: the bytes that share a
// source offset, escapes included. Returns the offset of the first character that did
// not fit, or -1 when all did.
CFIndex IcuCodec::deliverWholeCharacters(CFIndex produced, ByteSink& sink) {
    const auto* bytes = reinterpret_cast<const UInt8*>(bytes_.data());
    if (sink.hasRoom(produced)) {
        sink.put(bytes, produced);
        return -1;
    }
    CFIndex begin = 0;
    while (begin < produced) {
        CFIndex end = begin + 1;
        while (end < produced && offsets_[end] == offsets_[begin]) ++end;
        if (!sink.hasRoom(end - begin)) return std::max<CFIndex>(offsets_[begin], 0);
        sink.put(bytes + begin, end - begin);
        begin = end;
    }
    return -1;
}

}  // namespace qvplat
