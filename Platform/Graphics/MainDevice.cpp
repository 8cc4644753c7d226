// The main screen's graphics device, whose bounds follow the window server's screen. Its pixel
// map has the screen's depth and no pixels of its own: windows are drawn through their ports.

#include "Platform/Display/WindowServer.h"
#include "Platform/Graphics/GraphicsDevice.h"

namespace {

constexpr short kScreenDepth = 32;

}  // namespace

GDHandle GetMainDevice() {
    static PixMap pixMap{.baseAddr = nullptr,
                         .rowBytes = kPixMapRowBytesFlag,
                         .bounds = {},
                         .pixelType = 16,
                         .pixelSize = kScreenDepth,
                         .cmpCount = 3,
                         .cmpSize = 8};
    static PixMapPtr pixMapPointer = &pixMap;
    static GDevice device{.gdRect = {}, .gdPMap = &pixMapPointer};
    static GDPtr pointer = &device;
    device.gdRect = qvplat::WindowServer::the().screenBounds();
    pixMap.bounds = device.gdRect;
    return &pointer;
}
