#pragma once
// The names of the platform's calls and the file system's UTF-8 names. Private to Platform/.

#include <string>
#include <string_view>

#include "Platform/Files/Files.h"

namespace qvplat {

// The longest name, in bytes of UTF-8, that a folder may hold.
inline constexpr std::size_t kMaxNameBytes = 255;

// `out` becomes the file system's name for a UTF-16 name. errFSMissingName for an empty
// name, bdNamErr for one that cannot be converted or names no single entry ('/', NUL, "."
// or ".."), errFSNameTooLong past 255 bytes. `out` is written only on success.
OSErr fileSystemName(std::u16string_view name, std::string& out);
// The same for a Mac Japanese Pascal string.
OSErr fileSystemName(ConstStr255Param macJapanese, std::string& out);

// The file system's name in UTF-16 or in Mac Japanese; bdNamErr for a name that is not
// UTF-8, has no Mac Japanese form or does not fit. The output is written only on success.
OSErr unicodeName(std::string_view name, HFSUniStr255& out);
OSErr macJapaneseName(std::string_view name, Str255 out);

}  // namespace qvplat
