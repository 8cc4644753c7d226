#pragma once
// The record behind CFURLRef. Private to Platform/.

#include <string>
#include <string_view>

#include "Platform/CoreFoundation/CFURL.h"
#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/CoreFoundation/URLParsing.h"

namespace qvplat {

// A URI reference as written, with the base it is relative to (only a reference without
// a scheme keeps one). Its text is always valid ASCII: it was checked when made.
class URL final : public Object {
public:
    static constexpr CFTypeID kTypeID = kURLTypeID;

    // Null when `text` is not a URI or relative reference.
    static URL* create(std::string_view text, CFURLRef base);
    static URL* create(const URLParts& parts, CFURLRef base);

    const std::string& text() const { return text_; }
    CFStringRef string() const { return string_.get(); }
    const URLParts& parts() const { return parts_; }
    CFURLRef base() const { return base_.get(); }
    // Resolved against the chain of bases; the URL's own parts when it has no base.
    URLParts absoluteParts() const;
    // A "file" URL naming this machine (no host, or "localhost").
    bool isFileURL() const;

    bool equals(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

private:
    URL(std::string text, URLParts parts, CFURLRef base);

    std::string text_;
    URLParts parts_;
    Owned<CFStringRef> string_;
    Owned<CFURLRef> base_;
};

inline const URL* urlCast(CFTypeRef ref) { return objectCast<URL>(ref); }

}  // namespace qvplat
