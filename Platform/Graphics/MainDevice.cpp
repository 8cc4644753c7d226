// The main screen's graphics device. Its bounds are the screen's, 1440 x 900 until the window
// server sizes the screen; its pixel map has the screen's depth and no pixels of its own:
// windows are drawn through their ports.

#include "Platform/Graphics/GraphicsDevice.h"

namespace {

constexpr short kScreenDepth = 32;
constexpr Rect kDefaultScreen{.top = 0, .left = 0, .bottom = 900, .right = 1440};

GDevice& mainDevice() {
    static PixMap pixMap{.baseAddr = nullptr,
                         .rowBytes = kPixMapRowBytesFlag,
                         .bounds = kDefaultScreen,
                         .pixelType = 16,
                         .pixelSize = kScreenDepth,
                         .cmpCount = 3,
                         .cmpSize = 8};
    static PixMapPtr pixMapPointer = &pixMap;
    static GDevice device{.gdRect = kDefaultScreen, .gdPMap = &pixMapPointer};
    return device;
}

}  // namespace

GDHandle GetMainDevice() {
    static GDPtr pointer = &mainDevice();
    return &pointer;
}

namespace qvplat {

void setMainScreenBounds(const Rect& bounds) {
    GDevice& device = mainDevice();
    device.gdRect = bounds;
    (**device.gdPMap).bounds = bounds;
}

}  // namespace qvplat
