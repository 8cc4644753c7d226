#pragma once
// Finding a key in Shift-JIS text with Boyer-Moore passes that can pass over ignorable
// characters: blanks, line ends, most ASCII punctuation, the full-width space and every
// pictogram. The text engine's WEFind and qvtext's find share these; each asks the byte types
// of its own text (the engine through its character-byte hook), so the passes take them from
// the caller.
//
// Bytes of the text and the key are compared through a 256-entry map, one byte at a time,
// lead and trail bytes alike. In ignore mode a match is a stretch that begins and ends with a
// byte that is not passed over and whose other bytes, once the ignorable characters among
// them are taken out, read as the key; the ignorable characters inside belong to the match.
// A key that itself holds ignorable characters matches only where the text has characters
// that are not passed over in their places. Whether a match keeps characters whole is the
// caller's question (keepsCharactersWhole).

#include <array>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/TextServices/TextServices.h"

// WEFind's option bits; others are ignored.
enum : UInt32 {
    kFindWholeWords = 0x001,
    kFindIgnoreCase = 0x002,
    kFindIgnoreDiacritics = 0x004,
    kFindIgnorable = 0x100,
};

// The one-byte blanks ignore mode passes over: tab, line feed, carriage return, space.
constexpr bool isIgnorableBlank(unsigned char byte) {
    return byte == 0x09 || byte == 0x0A || byte == 0x0D || byte == 0x20;
}

// The ASCII punctuation ignore mode passes over: ! " # $ % & ' ( ) * + - / < > ? @ [ \ ] { | }
// ~. Comma, full stop, colon, semicolon, equals, caret, underscore and grave accent are kept:
// they carry meaning in numbers, times and names.
constexpr bool isIgnorablePunctuation(unsigned char byte) {
    if (byte >= 0x21 && byte <= 0x2B) return true;
    switch (byte) {
        case 0x2D:
        case 0x2F:
        case 0x3C:
        case 0x3E:
        case 0x3F:
        case 0x40:
        case 0x5B:
        case 0x5C:
        case 0x5D:
        case 0x7B:
        case 0x7C:
        case 0x7D:
        case 0x7E:
            return true;
        default:
            return false;
    }
}

// A one-byte character that ignore mode passes over.
constexpr bool _IsIgnoreBYTE(unsigned char byte) {
    return isIgnorableBlank(byte) || isIgnorablePunctuation(byte);
}

inline constexpr unsigned short kFullWidthSpace = 0x8140;

// Any carrier's pictogram, whatever set is current: the user-defined area F000-F9FF.
constexpr bool IsAnySpecChar(unsigned short code) { return code >= 0xF000 && code <= 0xF9FF; }

// A two-byte character that ignore mode passes over (lead byte first): the full-width space
// and every pictogram.
constexpr bool _IsIgnoreWORD(unsigned short code) {
    return code == kFullWidthSpace || IsAnySpecChar(code);
}

namespace qvplat {

enum class SearchDirection { Forward, Backward };

// What the passes ask of the searched text: the type of the byte at `byte` (smSingleByte,
// smFirstByte or smLastByte), a byte of the text handed to the pass.
class SearchedBytes {
public:
    virtual SInt16 byteType(const char* byte) const = 0;

protected:
    ~SearchedBytes() = default;
};

// Byte types of Shift-JIS text held from a character's start, by the platform's rule (a byte
// that can lead takes the next byte, whatever it is): a byte is a last byte when an odd number
// of bytes that can lead run up to it from the last one that cannot, or from the start. A lead
// byte at the end has nothing to take and is a character of its own, as in the text engine.
class ShiftJISByteTypes final : public SearchedBytes {
public:
    ShiftJISByteTypes(const char* text, long length) : text_(text), end_(text + length) {}

    SInt16 byteType(const char* byte) const override {
        const char* run = byte;
        while (run > text_ && shiftjis::isLeadByte(static_cast<unsigned char>(run[-1]))) --run;
        if ((byte - run) % 2 == 1) return smLastByte;
        const bool leads = shiftjis::isLeadByte(static_cast<unsigned char>(*byte));
        return leads && byte + 1 < end_ ? smFirstByte : smSingleByte;
    }

private:
    const char* text_;
    const char* end_;
};

using SearchMap = std::array<UInt8, 256>;

// The byte map for the options: each byte itself, folded by the script's case and diacritics
// routines run over the whole table.
SearchMap makeSearchMap(UInt32 options, ScriptCode script);

// Every entry the key's length; then, forward, skip[map[key[i]]] := keyLength - 1 - i for i
// from 0 to keyLength - 2; backward the same over the key read from its end.
void makeSkipTable(SearchDirection direction, const char* key, long keyLength, const UInt8* map,
                   long skip[256]);

// Which characters a search passes over; WEFind's ignore mode passes over all of them.
struct PassedOver {
    bool blanks = false;       // the one-byte blanks and the full-width space
    bool punctuation = false;  // the ASCII punctuation above
    bool pictograms = false;   // F000-F9FF

    static constexpr PassedOver all() { return {true, true, true}; }
    constexpr bool any() const { return blanks || punctuation || pictograms; }
};

// A key prepared for the passes; the pointers must outlive it.
struct SearchPattern {
    const char* key = nullptr;
    long keyLength = 0;
    const UInt8* map = nullptr;
    const long* skip = nullptr;
    PassedOver passedOver = {};
};

// Whether the byte text[at] belongs to a character the pattern passes over, its value read
// through the map: a one-byte character of its classes, or a two-byte one with both bytes in
// text[0, length). Byte types are asked only where the values allow such a character.
bool isPassedOver(const char* text, long length, long at, const SearchPattern& pattern,
                  const SearchedBytes& bytes);

// One pass over text[0, length): forward the leftmost match, backward the rightmost. True
// with the match's offsets, or false with both set to -1.
bool searchPass(SearchDirection direction, const char* text, long length,
                const SearchPattern& pattern, const SearchedBytes& bytes, long* start, long* end);

// Whether text[start, end) neither begins with a last byte nor ends with a first byte.
inline bool keepsCharactersWhole(const char* text, long start, long end,
                                 const SearchedBytes& bytes) {
    return bytes.byteType(text + start) != smLastByte &&
           bytes.byteType(text + end - 1) != smFirstByte;
}

}  // namespace qvplat
