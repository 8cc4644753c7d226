#pragma once
// The temporary folder of a volume. Private to Platform/.

#include <sys/types.h>

#include <optional>
#include <string>

#include "Platform/Files/Files.h"

namespace qvplat {

// A folder private to the user on the file system `device` (on the home folder's when
// none is given), so that a file made there can be renamed over any file of that volume.
// Looked for, in order, in $HOME/Library/Caches, in $TMPDIR (or /tmp) and at the volume's
// root. afpAccessDenied for a folder there that another user could change.
//
// Each process has a folder of its own in there, named after it and held in use while it
// runs (see TemporaryOwner.h); finding it removes the folders of processes that ended
// without cleaning up, such as writers killed before they could exchange their temporary
// file with its target.
OSErr findTemporaryFolder(std::optional<FSVolumeRefNum> volume, Boolean create, std::string& out);

}  // namespace qvplat
