#include "QV_Lib/Strings/QV_String.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Strings/QV_UniChars.h"

namespace {

// Mac Japanese readings go through a fixed buffer of this size, terminator included.
constexpr CFIndex kMacJapaneseBufferSize = 1024;
// Room beyond the encoding's maximum, for the terminator and converters that need slack.
constexpr CFIndex kConversionSlack = 16;

CFStringRef createFromBytes(const char* s, CFStringEncoding encoding) {
    if (!s) return nullptr;
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(s),
                                   static_cast<CFIndex>(std::strlen(s)), encoding, false);
}

// "\13" for a carriage return, "\-91" for 0xA5: the byte read as a signed number.
std::string readableCode(unsigned long code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto byte = static_cast<unsigned char>(code >> shift);
        if (byte >= 0x20 && byte <= 0x7E) {
            text += static_cast<char>(byte);
        } else {
            text += '\\' + std::to_string(static_cast<signed char>(byte));
        }
    }
    return text;
}

}  // namespace

QV_String::QV_String(CFStringRef s) { Set(s); }

QV_String::QV_String(const char* s) { Set(s); }

QV_String::QV_String(const unsigned char* pascal) { Set(pascal); }

QV_String::QV_String(unsigned short** handle, long count) { Set(handle, count); }

QV_String::QV_String(const unsigned short* chars, int count) { Set(chars, count); }

QV_String::QV_String(const HFSUniStr255& s) { Set(s); }

QV_String::~QV_String() { Clear(); }

void QV_String::Set(CFStringRef s) {
    if (s) CFRetain(s);
    Adopt(s);
}

void QV_String::Set(const char* s) {
    Adopt(s ? CFStringCreateWithCString(nullptr, s, kCFStringEncodingMacJapanese) : nullptr);
}

void QV_String::Set(const unsigned char* pascal) {
    Adopt(pascal ? CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacJapanese)
                 : nullptr);
}

void QV_String::SetUTF8(const char* s) { Adopt(createFromBytes(s, kCFStringEncodingUTF8)); }

void QV_String::SetJIS(const char* s) { Adopt(createFromBytes(s, kCFStringEncodingISO_2022_JP)); }

void QV_String::Set(unsigned short** handle, long count) {
    Handle block = reinterpret_cast<Handle>(handle);
    Size units = GetHandleSize(block) / 2;
    if (MemError() != noErr) return Clear();
    // Never read past the block, whatever count the caller gives.
    if (count == 0 || count > units) count = units;
    // The caller's lock state is put back: unlocking a block it had locked would let the
    // data move under the caller's pointers.
    SignedByte state = HGetState(block);
    HLock(block);
    Adopt(CFStringCreateWithCharacters(nullptr, *handle, count));
    HSetState(block, state);
}

void QV_String::Set(const unsigned short* chars, int count) {
    if (!chars) return Clear();
    CFIndex length = count == 0 ? static_cast<CFIndex>(unicslen(chars)) : count;
    Adopt(CFStringCreateWithCharacters(nullptr, chars, length));
}

void QV_String::Set(const HFSUniStr255& s) {
    // A length beyond the record's 255 units would read past it.
    CFIndex length = std::min<CFIndex>(s.length, std::ssize(s.unicode));
    Adopt(CFStringCreateWithCharacters(nullptr, s.unicode, length));
}

void QV_String::Set(unsigned long code) { Set(readableCode(code).c_str()); }

void QV_String::Get(std::string& out) const {
    out.clear();
    if (!mString) return;
    char buffer[kMacJapaneseBufferSize] = {};
    if (CFStringGetCString(mString, buffer, sizeof buffer, kCFStringEncodingMacJapanese))
        out = buffer;
}

void QV_String::GetSJIS(std::string& out) const { GetBytes(out, kCFStringEncodingShiftJIS); }

void QV_String::GetJIS(std::string& out) const { GetBytes(out, kCFStringEncodingISO_2022_JP); }

void QV_String::GetUTF8(std::string& out) const { GetBytes(out, kCFStringEncodingUTF8); }

void QV_String::Get(std::basic_string<unsigned short>& out) const {
    CFIndex length = CFStringGetLength(mString);
    out.assign(static_cast<std::size_t>(length), 0);
    if (length > 0) CFStringGetCharacters(mString, CFRangeMake(0, length), out.data());
}

void QV_String::Clear() { Adopt(nullptr); }

CFComparisonResult QV_String::Compare(CFStringRef other, unsigned long options) const {
    return CFStringCompare(mString ? mString : CFSTR(""), other ? other : CFSTR(""), options);
}

void QV_String::Chop() {
    CFIndex length = CFStringGetLength(mString);
    if (length == 0) return;
    UniChar last = CFStringGetCharacterAtIndex(mString, length - 1);
    CFIndex cut = 0;
    if (last == '\n' && length >= 2 && CFStringGetCharacterAtIndex(mString, length - 2) == '\r') {
        cut = 2;
    } else if (last == '\r' || last == '\n' || last == ' ') {
        cut = 1;
    }
    if (cut > 0) Adopt(CFStringCreateWithSubstring(nullptr, mString, CFRangeMake(0, length - cut)));
}

void QV_String::Format(CFStringRef format, ...) {
    CFStringRef source = format ? format : mString;
    if (!source) return;
    va_list arguments;
    va_start(arguments, format);
    CFStringRef made = CFStringCreateWithFormatAndArguments(nullptr, nullptr, source, arguments);
    va_end(arguments);
    // Formatting the text itself keeps it when that fails; an explicit format replaces it.
    if (made || format) Adopt(made);
}

void QV_String::Append(CFStringRef tail) {
    if (!tail) return;
    CFStringRef joined = CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@%@"),
                                                  mString ? mString : CFSTR(""), tail);
    if (joined) Adopt(joined);
}

void QV_String::Adopt(CFStringRef owned) {
    // The old string goes only after the new one exists, which may have been made from it.
    CFStringRef old = mString;
    mString = owned;
    if (old) CFRelease(old);
}

void QV_String::GetBytes(std::string& out, CFStringEncoding encoding) const {
    out.clear();
    CFIndex length = CFStringGetLength(mString);
    if (length == 0) return;
    CFIndex maximum = CFStringGetMaximumSizeForEncoding(length, encoding);
    if (maximum < 0) return;
    // Converted straight into the output, on the heap: a long text must not overflow the
    // stack.
    out.resize(static_cast<std::size_t>(maximum + kConversionSlack));
    CFIndex used = 0;
    CFStringGetBytes(mString, CFRangeMake(0, length), encoding, 0, false,
                     reinterpret_cast<UInt8*>(out.data()), static_cast<CFIndex>(out.size()), &used);
    out.resize(static_cast<std::size_t>(used));
}
