#pragma once
// The framework's string: the owner of one immutable platform string, with the conversions
// between it and the byte encodings of Japanese text, UTF-16 and length-prefixed strings.
// Unset (no string held) reads as the empty text. Nothing here fails loudly: a source the
// platform refuses leaves the string unset, a conversion out stops before what it cannot
// represent.

#include <string>

#include "Platform/CoreFoundation/CoreFoundation.h"

class QV_String {
public:
    QV_String() = default;
    explicit QV_String(CFStringRef s);
    explicit QV_String(const char* s);
    explicit QV_String(const unsigned char* pascal);
    QV_String(unsigned short** handle, long count);
    QV_String(const unsigned short* chars, int count);
    explicit QV_String(const HFSUniStr255& s);
    // The text formatted at once, as Format does. A template, so that a lone string argument
    // still chooses the constructor that takes the string as it is.
    template <class... Arguments>
    requires(sizeof...(Arguments) > 0) QV_String(CFStringRef format, Arguments... arguments) {
        Format(format, arguments...);
    }
    virtual ~QV_String();

    QV_String(const QV_String&) = delete;
    QV_String& operator=(const QV_String&) = delete;

    // Takes a reference of its own to the caller's string.
    void Set(CFStringRef s);
    // NUL-terminated Mac Japanese.
    void Set(const char* s);
    // A length byte, then Mac Japanese bytes.
    void Set(const unsigned char* pascal);
    void SetUTF8(const char* s);
    // ISO-2022-JP.
    void SetJIS(const char* s);
    // UTF-16 units of a relocatable block; count 0 means the whole block.
    void Set(unsigned short** handle, long count);
    // UTF-16 units; count 0 means up to the terminating 0 unit.
    void Set(const unsigned short* chars, int count);
    void Set(const HFSUniStr255& s);
    // A four-character code made readable: printable bytes as they are, others as a backslash
    // and their signed decimal value ("\13").
    void Set(unsigned long code);

    // Mac Japanese; empty when the text does not fit in 1023 bytes or does not convert whole.
    void Get(std::string& out) const;
    // The prefix up to the first character the encoding cannot represent.
    void GetSJIS(std::string& out) const;
    void GetJIS(std::string& out) const;
    void GetUTF8(std::string& out) const;
    void Get(std::basic_string<unsigned short>& out) const;

    void Clear();
    // The platform comparison (kCFCompare... options); unset compares as the empty text.
    CFComparisonResult Compare(CFStringRef other, unsigned long options) const;
    // Removes one "\r\n", or else one "\r", "\n" or " ", from the end.
    void Chop();
    // Replaces the text by the formatted result; a null format formats with the text itself.
    void Format(CFStringRef format, ...);
    // A null tail changes nothing.
    void Append(CFStringRef tail);

    // The held string (borrowed; null when unset), for platform calls.
    operator CFStringRef() const { return mString; }

protected:
    // Replaces the held string by `owned`, whose reference the object takes over.
    void Adopt(CFStringRef owned);

private:
    void GetBytes(std::string& out, CFStringEncoding encoding) const;

    CFStringRef mString = nullptr;
};
