#pragma once
// A port's pixels as a PNG file, for tests and the host's snapshots. Private to Platform/.

#include <string>

#include "Platform/Graphics/QuickDraw.h"

namespace qvplat {

// noErr, paramErr for a port that is not live, ioErr when the file cannot be written.
OSStatus writePortPNG(CGrafPtr port, const std::string& path);

}  // namespace qvplat
