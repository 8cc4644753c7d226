#pragma once
// The record behind CFStringRef. Private to Platform/.

#include <string>
#include <string_view>

#include "Platform/CoreFoundation/CFString.h"
#include "Platform/CoreFoundation/Runtime.h"

namespace qvplat {

enum class Mutability { Immutable, Mutable };

class String final : public Object {
public:
    static constexpr CFTypeID kTypeID = kStringTypeID;

    static String* create(std::u16string text, Mutability mutability = Mutability::Immutable,
                          CFIndex maxLength = 0);
    // A string that is never freed, uniqued by its text.
    static CFStringRef constant(std::u16string_view text);

    // Convenience for Platform/ internals: the text of any string, or empty for null.
    static std::u16string_view view(CFStringRef str);
    static std::string toUTF8(CFStringRef str);
    static CFStringRef fromUTF8(std::string_view utf8);

    const std::u16string& text() const { return text_; }
    bool isMutable() const { return mutable_ == Mutability::Mutable; }
    CFIndex maxLength() const { return maxLength_; }
    // Edits go through here; immutable strings are never handed out as mutable. Each
    // replaces `length` units at `location` (both valid) and refuses, changing nothing, an
    // edit that would pass the string's maximum length.
    bool replace(std::size_t location, std::size_t length, std::u16string_view replacement);
    bool assign(std::u16string text);
    // Direct access for Platform/ internals that edit without a length limit.
    std::u16string& editableText() { return text_; }

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override { return text_; }

private:
    String(std::u16string text, Mutability mutability, CFIndex maxLength);

    std::u16string text_;
    Mutability mutable_;
    CFIndex maxLength_;
};

inline const String* stringCast(CFTypeRef ref) { return objectCast<String>(ref); }

// Whether `range` lies inside a text of `length` units.
inline bool isValidRange(CFRange range, std::size_t length) {
    return range.location >= 0 && range.length >= 0 &&
           static_cast<std::size_t>(range.location) <= length &&
           static_cast<std::size_t>(range.length) <=
               length - static_cast<std::size_t>(range.location);
}
inline std::u16string_view subview(std::u16string_view text, CFRange range) {
    return text.substr(static_cast<std::size_t>(range.location),
                       static_cast<std::size_t>(range.length));
}
// The string as mutable, or null for an immutable one.
String* mutableStringCast(CFTypeRef ref);

}  // namespace qvplat
