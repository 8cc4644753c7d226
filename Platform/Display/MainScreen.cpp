// The main screen's graphics device, whose bounds follow the window server's screen.

#include "Platform/Display/GraphicsDevice.h"
#include "Platform/Display/WindowServer.h"

GDHandle GetMainDevice() {
    static GDevice device{};
    static GDPtr pointer = &device;
    device.gdRect = qvplat::WindowServer::the().screenBounds();
    return &pointer;
}
