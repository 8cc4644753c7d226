#include "Platform/CoreFoundation/String.h"

#include <unicode/ustring.h>

#include <map>
#include <memory>

namespace qvplat {

String::String(std::u16string text, Mutability mutability, CFIndex maxLength)
    : Object(kTypeID), text_(std::move(text)), mutable_(mutability), maxLength_(maxLength) {}

String* String::create(std::u16string text, Mutability mutability, CFIndex maxLength) {
    return new String(std::move(text), mutability, maxLength);
}

CFStringRef String::constant(std::u16string_view text) {
    // Never destroyed: constants outlive every other object, static ones included.
    static auto& constants = *new std::map<std::u16string, String*, std::less<>>;
    auto found = constants.find(text);
    if (found != constants.end()) return found->second;
    String* made = create(std::u16string(text));
    made->makeImmortal();
    constants.emplace(std::u16string(text), made);
    return made;
}

std::u16string_view String::view(CFStringRef str) {
    const String* string = stringCast(str);
    return string ? std::u16string_view(string->text_) : std::u16string_view();
}

std::string String::toUTF8(CFStringRef str) {
    std::u16string_view text = view(str);
    std::string out(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Lone surrogates become U+FFFD rather than failing the whole text.
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar*>(text.data()),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

CFStringRef String::fromUTF8(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                  utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return nullptr;
    out.resize(static_cast<std::size_t>(length));
    return create(std::move(out));
}

bool String::replace(std::size_t location, std::size_t length, std::u16string_view replacement) {
    const std::size_t newLength = text_.size() - length + replacement.size();
    if (maxLength_ > 0 && newLength > static_cast<std::size_t>(maxLength_)) return false;
    const char16_t* inside = text_.data();
    if (replacement.data() >= inside && replacement.data() < inside + text_.size()) {
        // The replacement is part of this very text; take it out before the text moves.
        return replace(location, length, std::u16string(replacement));
    }
    text_.replace(location, length, replacement);
    return true;
}

bool String::assign(std::u16string text) {
    if (maxLength_ > 0 && text.size() > static_cast<std::size_t>(maxLength_)) return false;
    text_ = std::move(text);
    return true;
}

bool String::equals(const Object& other) const {
    return text_ == static_cast<const String&>(other).text_;
}

CFHashCode String::hash() const {
    // FNV-1a over the UTF-16 units: equal texts hash alike whatever their mutability.
    CFHashCode hash = 14695981039346656037ull;
    for (char16_t unit : text_) {
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return hash;
}

String* mutableStringCast(CFTypeRef ref) {
    String* string = mutableObjectCast<String>(ref);
    return string && string->isMutable() ? string : nullptr;
}

}  // namespace qvplat

using qvplat::String;

CFTypeID CFStringGetTypeID() { return String::kTypeID; }

CFStringRef CFStringMakeConstantString(const char* literal) {
    if (!literal) return nullptr;
    qvplat::Owned<CFStringRef> decoded(String::fromUTF8(literal));
    return String::constant(String::view(decoded.get()));
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
    if (numChars < 0 || (!chars && numChars > 0)) return nullptr;
    return String::create(std::u16string(reinterpret_cast<const char16_t*>(chars),
                                         static_cast<std::size_t>(numChars)));
}

CFIndex CFStringGetLength(CFStringRef str) {
    return static_cast<CFIndex>(String::view(str).size());
}

UniChar CFStringGetCharacterAtIndex(CFStringRef str, CFIndex index) {
    std::u16string_view text = String::view(str);
    return index >= 0 && static_cast<std::size_t>(index) < text.size() ? text[index] : 0;
}

void CFStringGetCharacters(CFStringRef str, CFRange range, UniChar* buffer) {
    std::u16string_view text = String::view(str);
    if (!buffer || !qvplat::isValidRange(range, text.size())) return;
    qvplat::subview(text, range)
        .copy(reinterpret_cast<char16_t*>(buffer), static_cast<std::size_t>(range.length));
}

const UniChar* CFStringGetCharactersPtr(CFStringRef str) {
    const String* string = qvplat::stringCast(str);
    return string ? reinterpret_cast<const UniChar*>(string->text().data()) : nullptr;
}

CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef str, CFRange range) {
    const String* string = qvplat::stringCast(str);
    if (!string || !qvplat::isValidRange(range, string->text().size())) return nullptr;
    return String::create(std::u16string(qvplat::subview(string->text(), range)));
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef str) {
    const String* string = qvplat::stringCast(str);
    if (!string) return nullptr;
    // An immutable string never changes, so its copy can be the string itself.
    if (!string->isMutable()) return static_cast<CFStringRef>(CFRetain(string));
    return String::create(string->text());
}
