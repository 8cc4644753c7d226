#pragma once
// URI references (RFC 3986): splitting, checking, resolving and putting back together.
// Private to Platform/.

#include <optional>
#include <string>
#include <string_view>

namespace qvplat {

// The five components of a URI reference, as written (percent escapes kept).
struct URLParts {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// Nothing for text that is not a URI or relative reference (section 4.1): characters
// outside the allowed set, bad percent escapes, a bad scheme, host or port.
std::optional<URLParts> parseURLReference(std::string_view text);
// Section 5.3.
std::string composeURL(const URLParts& parts);
// Section 5.2.2 (strict): the target of `reference` against an absolute `base`.
URLParts resolveReference(const URLParts& base, const URLParts& reference);
// Section 5.2.4.
std::string removeDotSegments(std::string_view path);
// The host of an authority without user information, port or IPv6 brackets.
std::string_view hostOfAuthority(std::string_view authority);

}  // namespace qvplat
