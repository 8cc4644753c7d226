#include "Platform/CoreFoundation/URL.h"

#include <algorithm>
#include <cctype>

#include "Platform/CoreFoundation/PercentEncoding.h"
#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

URL::URL(std::string text, URLParts parts, CFURLRef base)
    : Object(kTypeID),
      text_(std::move(text)),
      parts_(std::move(parts)),
      string_(String::fromUTF8(text_)),
      base_(Owned<CFURLRef>::retained(base)) {}

URL* URL::create(std::string_view text, CFURLRef base) {
    std::optional<URLParts> parts = parseURLReference(text);
    if (!parts) return nullptr;
    // A reference with a scheme is absolute: there is nothing for a base to add.
    if (parts->scheme) base = nullptr;
    return new URL(std::string(text), std::move(*parts), base);
}

URL* URL::create(const URLParts& parts, CFURLRef base) { return create(composeURL(parts), base); }

URLParts URL::absoluteParts() const {
    const URL* base = urlCast(base_.get());
    return base ? resolveReference(base->absoluteParts(), parts_) : parts_;
}

bool URL::isFileURL() const {
    URLParts parts = absoluteParts();
    if (!parts.scheme || !equalsIgnoringCase(*parts.scheme, "file")) return false;
    std::string_view host = parts.authority ? hostOfAuthority(*parts.authority) : "";
    return host.empty() || equalsIgnoringCase(host, "localhost");
}

bool URL::equals(const Object& other) const {
    const auto& theirs = static_cast<const URL&>(other);
    return text_ == theirs.text_ && CFEqual(base_.get(), theirs.base_.get());
}

CFHashCode URL::hash() const { return CFHash(string_.get()); }

std::u16string URL::description() const {
    std::u16string text(text_.begin(), text_.end());
    if (!base_) return text;
    return text + u" -- " + base_.get()->description();
}

}  // namespace qvplat

using qvplat::URL;
using qvplat::urlCast;

namespace {

CFStringRef copyDecoded(const std::optional<std::string>& component) {
    if (!component || component->empty()) return nullptr;
    std::optional<std::string> decoded = qvplat::percentDecode(*component);
    return decoded ? qvplat::String::fromUTF8(*decoded) : nullptr;
}

}  // namespace

CFTypeID CFURLGetTypeID() { return URL::kTypeID; }

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef urlString, CFURLRef baseURL) {
    if (!qvplat::stringCast(urlString)) return nullptr;
    return URL::create(qvplat::String::toUTF8(urlString), urlCast(baseURL));
}

CFURLRef CFURLCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex length,
                              CFStringEncoding encoding, CFURLRef baseURL) {
    qvplat::Owned<CFStringRef> text(
        CFStringCreateWithBytes(nullptr, bytes, length, encoding, false));
    return text ? CFURLCreateWithString(nullptr, text.get(), baseURL) : nullptr;
}

CFURLRef CFURLCopyAbsoluteURL(CFURLRef url) {
    const URL* object = urlCast(url);
    if (!object) return nullptr;
    if (!object->base()) return static_cast<CFURLRef>(CFRetain(object));
    return URL::create(object->absoluteParts(), nullptr);
}

CFStringRef CFURLGetString(CFURLRef url) {
    const URL* object = urlCast(url);
    return object ? object->string() : nullptr;
}

CFURLRef CFURLGetBaseURL(CFURLRef url) {
    const URL* object = urlCast(url);
    return object ? object->base() : nullptr;
}

CFStringRef CFURLCopyScheme(CFURLRef url) {
    const URL* object = urlCast(url);
    return object ? copyDecoded(object->absoluteParts().scheme) : nullptr;
}

CFStringRef CFURLCopyHostName(CFURLRef url) {
    const URL* object = urlCast(url);
    if (!object) return nullptr;
    std::optional<std::string> authority = object->absoluteParts().authority;
    if (!authority) return nullptr;
    return copyDecoded(std::string(qvplat::hostOfAuthority(*authority)));
}
