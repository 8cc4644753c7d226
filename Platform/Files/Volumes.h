#pragma once
// Volume reference numbers: one for each file system the process has seen, the root file
// system's first (-100, as the platform numbers its start-up volume). Private to Platform/.

#include <sys/types.h>

#include <optional>
#include <string>

#include "Platform/Files/Files.h"

namespace qvplat {

// The number of the file system `device`; `pathOnIt` is remembered to find its root later.
FSVolumeRefNum volumeRefNum(dev_t device, const std::string& pathOnIt);
// The device of a volume number handed out before.
std::optional<dev_t> volumeDevice(FSVolumeRefNum volume);
// The folder at which the volume is mounted.
std::string volumeRoot(FSVolumeRefNum volume);

}  // namespace qvplat
