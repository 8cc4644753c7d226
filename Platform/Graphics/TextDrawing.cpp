// DrawText and the calls built on it, through the port's text bottleneck, and StdText, the
// standard bottleneck, which draws with Pango into the port's surface.

#include "Platform/Graphics/TextDrawing.h"

#include <cairo.h>

#include <climits>
#include <cmath>
#include <span>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PortTextLayout.h"
#include "Platform/Graphics/TextJustification.h"
#include "Platform/Graphics/TextScale.h"

namespace qvplat {
namespace {

void setColor(cairo_t* context, const RGBColor& color) {
    cairo_set_source_rgb(context, color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0);
}

// The text's ink in the port's text mode: srcOr (and the modes without a text meaning) in
// the foreground colour, srcBic in the background colour, srcXor inverting what is there,
// srcCopy on the background colour filling the line's height.
void prepareMode(cairo_t* context, CGrafPort& port, const PortTextLayout& layout) {
    switch (port.textMode) {
        case srcCopy: {
            FontInfo info = fontMetrics(portTextStyle(&port));
            setColor(context, port.backColor);
            cairo_rectangle(context, 0, -info.ascent, layout.width(), info.ascent + info.descent);
            cairo_fill(context);
            setColor(context, port.foreColor);
            break;
        }
        case srcBic:
            setColor(context, port.backColor);
            break;
        case srcXor:
            cairo_set_operator(context, CAIRO_OPERATOR_DIFFERENCE);
            cairo_set_source_rgb(context, 1, 1, 1);
            break;
        default:
            setColor(context, port.foreColor);
            break;
    }
}

QDTextUPP textBottleneck(const CGrafPort& port) {
    return port.grafProcs && port.grafProcs->textProc ? port.grafProcs->textProc : StdText;
}

}  // namespace
}  // namespace qvplat

void StdText(short byteCount, const void* textBuf, Point numer, Point denom) {
    using namespace qvplat;
    CGrafPort* port = currentPort();
    if (!port || !textBuf || byteCount <= 0) return;
    std::span<const UInt8> bytes(static_cast<const UInt8*>(textBuf),
                                 static_cast<std::size_t>(byteCount));
    PortTextLayout layout(bytes, portTextStyle(port));
    TextScale scale = TextScale::of(numer, denom);

    cairo_t* context = port->newContext();
    cairo_translate(context, port->penLocation.h, port->penLocation.v);
    cairo_scale(context, scale.h, scale.v);
    prepareMode(context, *port, layout);
    layout.draw(context, 0, 0);
    cairo_destroy(context);
    cairo_surface_flush(port->surface);
    port->penLocation.h =
        static_cast<short>(port->penLocation.h + std::lround(layout.width() * scale.h));
}

void DrawText(const void* textBuf, short firstByte, short byteCount) {
    CGrafPort* port = qvplat::currentPort();
    if (!port || !textBuf || firstByte < 0 || byteCount <= 0) return;
    QDTextUPP draw = qvplat::textBottleneck(*port);
    draw(byteCount, static_cast<const char*>(textBuf) + firstByte, Point{1, 1}, Point{1, 1});
}

void DrawString(ConstStr255Param s) {
    if (s) DrawText(s, 1, s[0]);
}

void DrawChar(CharParameter ch) {
    auto byte = static_cast<unsigned char>(ch);
    DrawText(&byte, 0, 1);
}

// Each stretch up to and including a space goes through the bottleneck; the pen then moves
// on by the space's share, rounded so that the shares add up to the slop.
void DrawJustified(Ptr textPtr, long textLength, Fixed slop, JustStyleCode styleRunPosition,
                   Point numer, Point denom) {
    using namespace qvplat;
    CGrafPort* port = currentPort();
    if (!port || !textPtr || textLength <= 0 || textLength > SHRT_MAX) return;
    std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(textPtr),
                                 static_cast<std::size_t>(textLength));
    PortTextLayout layout(bytes, portTextStyle(port));
    TextJustification justification(bytes, layout, slop, styleRunPosition);
    QDTextUPP draw = textBottleneck(*port);

    std::size_t start = 0;
    long given = 0;
    auto drawUpTo = [&](std::size_t end) {
        if (end > start) draw(static_cast<short>(end - start), textPtr + start, numer, denom);
        long owed = std::lround(justification.extraBefore(end));
        port->penLocation.h = static_cast<short>(port->penLocation.h + owed - given);
        given = owed;
        start = end;
    };
    for (std::size_t space : justification.spaces()) {
        drawUpTo(layout.characterStart(layout.characterAt(space) + 1));
    }
    drawUpTo(bytes.size());
}
