#pragma once
// Percent escapes in URL paths. Private to Platform/.

#include <optional>
#include <string>
#include <string_view>

namespace qvplat {

// A relative path may not hold a colon in its first segment (it would read as a scheme).
enum class PathKind { Absolute, Relative };

// Escapes every byte that may not stand for itself in a path; keeps unreserved
// characters, sub-delimiters, ':', '@' and '/'.
std::string percentEncodePath(std::string_view bytes, PathKind kind);
// The bytes the escapes stand for; nothing for a malformed escape.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace qvplat
