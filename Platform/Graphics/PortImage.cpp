// Writing a port's surface as PNG.

#include "Platform/Graphics/PortImage.h"

#include "Platform/Graphics/CairoImages.h"
#include "Platform/Graphics/GrafPort.h"

namespace qvplat {

OSStatus writePortPNG(CGrafPtr port, const std::string& path) {
    if (!CGrafPort::isLive(port)) return paramErr;
    return writePNG(port->surface, path);
}

}  // namespace qvplat
