// The port's drawing state: pen, colours, text state and bottleneck record, set on the
// current port and read from any port. Calls without a port do nothing and read zeros.

#include "Platform/Graphics/CurrentPort.h"

using qvplat::currentPort;

namespace {

template <typename Change>
void onCurrentPort(Change change) {
    if (CGrafPort* port = currentPort()) change(*port);
}

}  // namespace

void MoveTo(short h, short v) {
    onCurrentPort([&](CGrafPort& port) { port.penLocation = Point{.v = v, .h = h}; });
}

void Move(short dh, short dv) {
    onCurrentPort([&](CGrafPort& port) {
        port.penLocation.h = static_cast<short>(port.penLocation.h + dh);
        port.penLocation.v = static_cast<short>(port.penLocation.v + dv);
    });
}

void GetPen(Point* pt) {
    if (!pt) return;
    const CGrafPort* port = currentPort();
    *pt = port ? port->penLocation : Point{};
}

Point* GetPortPenLocation(CGrafPtr port, Point* penLocation) {
    if (!penLocation) return nullptr;
    *penLocation = port ? port->penLocation : Point{};
    return penLocation;
}

void PenSize(short width, short height) {
    onCurrentPort([&](CGrafPort& port) { port.penSize = Point{.v = height, .h = width}; });
}

void PenMode(short mode) {
    onCurrentPort([&](CGrafPort& port) { port.penMode = mode; });
}

void PenNormal() {
    onCurrentPort([](CGrafPort& port) {
        port.penSize = Point{.v = 1, .h = 1};
        port.penMode = patCopy;
    });
}

SInt32 GetPortPenMode(CGrafPtr port) { return port ? port->penMode : 0; }

void SetPortPenMode(CGrafPtr port, SInt32 penMode) {
    if (port) port->penMode = static_cast<short>(penMode);
}

void RGBForeColor(const RGBColor* color) {
    if (color) onCurrentPort([&](CGrafPort& port) { port.foreColor = *color; });
}

void RGBBackColor(const RGBColor* color) {
    if (color) onCurrentPort([&](CGrafPort& port) { port.backColor = *color; });
}

void GetForeColor(RGBColor* color) {
    if (color) GetPortForeColor(currentPort(), color);
}

void GetBackColor(RGBColor* color) {
    if (color) GetPortBackColor(currentPort(), color);
}

RGBColor* GetPortForeColor(CGrafPtr port, RGBColor* foreColor) {
    if (!foreColor) return nullptr;
    *foreColor = port ? port->foreColor : RGBColor{};
    return foreColor;
}

RGBColor* GetPortBackColor(CGrafPtr port, RGBColor* backColor) {
    if (!backColor) return nullptr;
    *backColor = port ? port->backColor : RGBColor{};
    return backColor;
}

void TextFont(short font) {
    onCurrentPort([&](CGrafPort& port) { port.textFont = font; });
}

void TextFace(StyleParameter face) {
    onCurrentPort([&](CGrafPort& port) { port.textFace = static_cast<Style>(face); });
}

void TextSize(short size) {
    onCurrentPort([&](CGrafPort& port) { port.textSize = size; });
}

void TextMode(short mode) {
    onCurrentPort([&](CGrafPort& port) { port.textMode = mode; });
}

short GetPortTextFont(CGrafPtr port) { return port ? port->textFont : short{0}; }
Style GetPortTextFace(CGrafPtr port) { return port ? port->textFace : Style{normal}; }
short GetPortTextSize(CGrafPtr port) { return port ? port->textSize : short{0}; }
short GetPortTextMode(CGrafPtr port) { return port ? port->textMode : short{0}; }

CQDProcsPtr GetPortGrafProcs(CGrafPtr port) { return port ? port->grafProcs : nullptr; }

void SetPortGrafProcs(CGrafPtr port, CQDProcsPtr procs) {
    if (port) port->grafProcs = procs;
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
    if (!rect) return nullptr;
    *rect = port ? port->bounds : Rect{};
    return rect;
}

PixMapHandle GetPortPixMap(CGrafPtr port) { return port ? &port->pixMapPointer : nullptr; }

const BitMap* GetPortBitMapForCopyBits(CGrafPtr port) {
    return port ? reinterpret_cast<const BitMap*>(&port->pixMap) : nullptr;
}
