#pragma once
// Who made a temporary file or folder, so that one left behind by a writer that died can be
// told from one still in use. Private to Platform/.
//
// A temporary's name carries its owner: the process id and the process's start time, since
// a process id alone is soon given to another process. While it is in use, its owner holds
// a shared lock on it, which the owner's children inherit with its descriptor. A temporary
// is abandoned once its owner no longer runs and nobody holds that lock.

#include <filesystem>
#include <string>
#include <string_view>

namespace qvplat {

// This process as a temporary's owner, "<process id>-<start time>".
std::string currentOwner();
// Whether `text` has the form of an owner.
bool isOwner(std::string_view text);
// Marks the temporary open as `descriptor` in use, until every copy of it is closed.
bool holdInUse(int descriptor);
// Removes the temporary at `path` (a file, or a folder with everything in it) when `owner`
// no longer runs and nobody holds it in use. True when it was removed.
bool removeIfAbandoned(const std::filesystem::path& path, std::string_view owner);

}  // namespace qvplat
