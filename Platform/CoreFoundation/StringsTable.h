#pragma once
// Reading .strings tables, the platform's localized string files. Private to Platform/.

#include <span>
#include <string>

#include "Platform/CoreFoundation/CFDictionary.h"

namespace qvplat {

// The table of a .strings file as an immutable dictionary (owned) from key to text, or null,
// with *error when given, for bytes that are no such table.
//
// The file is UTF-8, or UTF-16 in either order (with a byte-order mark, or without one when
// its first character is ASCII). It holds `"key" = "value";` entries (a lone `"key";` maps
// the key to itself), optionally inside one pair of braces; strings are quoted with " or '
// or left bare when made only of letters, digits and _$/:.-; comments are /* */ and //.
// Quoted strings take the escapes \n \t \r \a \b \f \v, \UXXXX or \uXXXX (one to four hex
// digits, a UTF-16 unit), \NNN (one to three octal digits, a Latin-1 character), and a backslash
// before any other character stands for that character. A file that begins with "<" is read
// as an XML property list, which must be a dictionary.
CFDictionaryRef readStringsTable(std::span<const unsigned char> bytes, std::string* error);

}  // namespace qvplat
