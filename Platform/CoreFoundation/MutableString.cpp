// Mutable strings and their editing calls. An edit with a range or index outside the
// string, or one that would pass the string's maximum length, changes nothing.
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cstring>

#include "Platform/CoreFoundation/String.h"
#include "Platform/CoreFoundation/TextEncoding.h"

namespace {

using qvplat::String;

void replaceRange(CFMutableStringRef str, CFRange range, std::u16string_view replacement) {
    String* string = qvplat::mutableStringCast(str);
    if (!string || !qvplat::isValidRange(range, string->text().size())) return;
    string->replace(static_cast<std::size_t>(range.location),
                    static_cast<std::size_t>(range.length), replacement);
}

void append(CFMutableStringRef str, std::u16string_view tail) {
    replaceRange(str, CFRangeMake(CFStringGetLength(str), 0), tail);
}

enum class CaseChange { Upper, Lower };

// Case mapping may change the length (U+00DF becomes "SS"), so ICU measures first.
void changeCase(CFMutableStringRef str, CaseChange change) {
    String* string = qvplat::mutableStringCast(str);
    if (!string) return;
    const std::u16string& text = string->text();
    const auto length = static_cast<int32_t>(text.size());
    std::u16string changed(text.size(), u'\0');
    for (int pass = 0; pass < 2; ++pass) {
        UErrorCode status = U_ZERO_ERROR;
        // Locale-independent: there is no locale record to take a language from.
        const auto capacity = static_cast<int32_t>(changed.size());
        const int32_t needed =
            change == CaseChange::Upper
                ? u_strToUpper(changed.data(), capacity, text.data(), length, "", &status)
                : u_strToLower(changed.data(), capacity, text.data(), length, "", &status);
        changed.resize(static_cast<std::size_t>(needed));
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            if (U_SUCCESS(status)) string->assign(std::move(changed));
            return;
        }
    }
}

}  // namespace

CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex maxLength) {
    if (maxLength < 0) return nullptr;
    return String::create(std::u16string(), qvplat::Mutability::Mutable, maxLength);
}

CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef, CFIndex maxLength, CFStringRef str) {
    const String* string = qvplat::stringCast(str);
    if (!string || maxLength < 0) return nullptr;
    if (maxLength > 0 && string->text().size() > static_cast<std::size_t>(maxLength))
        return nullptr;
    return String::create(string->text(), qvplat::Mutability::Mutable, maxLength);
}

void CFStringAppend(CFMutableStringRef str, CFStringRef appended) {
    if (qvplat::stringCast(appended)) append(str, String::view(appended));
}

void CFStringAppendCharacters(CFMutableStringRef str, const UniChar* chars, CFIndex numChars) {
    if (numChars < 0 || (!chars && numChars > 0)) return;
    append(str, std::u16string_view(reinterpret_cast<const char16_t*>(chars),
                                    static_cast<std::size_t>(numChars)));
}

void CFStringAppendCString(CFMutableStringRef str, const char* cString, CFStringEncoding encoding) {
    if (!cString) return;
    auto text =
        qvplat::decodeText({reinterpret_cast<const UInt8*>(cString), std::strlen(cString)},
                           encoding, qvplat::Representation::Internal, qvplat::InvalidBytes::Fail);
    if (text) append(str, *text);
}

void CFStringInsert(CFMutableStringRef str, CFIndex index, CFStringRef inserted) {
    if (qvplat::stringCast(inserted))
        replaceRange(str, CFRangeMake(index, 0), String::view(inserted));
}

void CFStringDelete(CFMutableStringRef str, CFRange range) { replaceRange(str, range, {}); }

void CFStringReplace(CFMutableStringRef str, CFRange range, CFStringRef replacement) {
    if (qvplat::stringCast(replacement)) replaceRange(str, range, String::view(replacement));
}

void CFStringReplaceAll(CFMutableStringRef str, CFStringRef replacement) {
    String* string = qvplat::mutableStringCast(str);
    if (string && qvplat::stringCast(replacement)) {
        string->assign(std::u16string(String::view(replacement)));
    }
}

void CFStringTrimWhitespace(CFMutableStringRef str) {
    String* string = qvplat::mutableStringCast(str);
    if (!string) return;
    // White space is all in the BMP, so units can be tested one at a time.
    const std::u16string& text = string->text();
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && u_isUWhiteSpace(text[begin])) ++begin;
    while (end > begin && u_isUWhiteSpace(text[end - 1])) --end;
    string->replace(end, text.size() - end, {});
    string->replace(0, begin, {});
}

void CFStringUppercase(CFMutableStringRef str, CFLocaleRef) { changeCase(str, CaseChange::Upper); }

void CFStringLowercase(CFMutableStringRef str, CFLocaleRef) { changeCase(str, CaseChange::Lower); }
