// The current port and graphics device. A port that is disposed of stops being current, so
// drawing afterwards finds no port instead of a freed one.

#include "Platform/Graphics/CurrentPort.h"

namespace {

CGrafPtr gPort = nullptr;
GDHandle gDevice = nullptr;

GDHandle deviceOrMain(GDHandle device) { return device ? device : GetMainDevice(); }

}  // namespace

namespace qvplat {

CGrafPort* currentPort() { return gPort; }

void forgetPort(CGrafPort* port) {
    if (gPort == port) gPort = nullptr;
    if (gDevice == &port->devicePointer) gDevice = nullptr;
}

}  // namespace qvplat

void GetPort(GrafPtr* port) {
    if (port) *port = gPort;
}

void SetPort(GrafPtr port) { gPort = port; }

CGrafPtr GetQDGlobalsThePort() { return gPort; }

Boolean QDSwapPort(CGrafPtr newPort, CGrafPtr* oldPortPtr) {
    const CGrafPtr old = gPort;
    if (oldPortPtr) *oldPortPtr = old;
    gPort = newPort;
    return old != newPort;
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh) {
    if (port) *port = gPort;
    if (gdh) *gdh = deviceOrMain(gDevice);
}

void SetGWorld(CGrafPtr port, GDHandle gdh) {
    gPort = port;
    if (port && port->devicePointer) {
        gDevice = &port->devicePointer;
    } else {
        gDevice = gdh;
    }
}

GDHandle GetGDevice() { return deviceOrMain(gDevice); }

void SetGDevice(GDHandle gdh) { gDevice = gdh; }

PixMapHandle GetGDevPixMap(GDHandle gdh) { return gdh && *gdh ? (*gdh)->gdPMap : nullptr; }
