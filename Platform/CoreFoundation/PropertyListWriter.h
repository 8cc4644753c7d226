#pragma once
// Writing property lists as XML documents. Private to Platform/.

#include <optional>
#include <string>

#include "Platform/CoreFoundation/CFPropertyList.h"

namespace qvplat {

// Which types a list may hold: the XML form holds every property-list type; the old
// OpenStep form only strings, data, arrays and dictionaries.
enum class PropertyListTypes { All, OpenStep };

// The UTF-8 XML document of `list`: the standard header, one tab per level, dictionary keys
// in order of their UTF-16 text. Nothing, with *error when given, for a list holding
// anything but property-list types, a key that is not a string, a character that XML 1.0
// cannot carry, or nesting deeper than kMaxPropertyListDepth.
std::optional<std::string> writePropertyList(CFPropertyListRef list, std::string* error,
                                             PropertyListTypes types = PropertyListTypes::All);

}  // namespace qvplat
