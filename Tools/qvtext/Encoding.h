#pragma once
// The encodings that qvtext reads and writes, by the names the command line uses.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/CoreFoundation/CFString.h"

namespace qvtext {

enum class Encoding { ShiftJIS, MacJapanese, EUCJP, ISO2022JP, UTF8, UTF16, UTF16BE, UTF16LE };

// By any of the names users type for it, in any letter case: "sjis", "Shift_JIS", "CP932".
std::optional<Encoding> encodingNamed(std::string_view name);
// The command-line name, as messages quote it.
std::string_view nameOf(Encoding encoding);
// "sjis, macjapanese, ..." for usage messages: each encoding by its command-line name.
std::string encodingNames();

bool isUTF16(Encoding encoding);
// The platform's number for the encoding, as its converter takes it.
CFStringEncoding platformEncoding(Encoding encoding);

}  // namespace qvtext
