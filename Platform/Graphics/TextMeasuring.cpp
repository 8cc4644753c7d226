// TextWidth and the calls built on it, through the port's measuring bottleneck; StdTxMeas,
// the standard bottleneck; and the port's font metrics.

#include <cmath>
#include <span>

#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/TextDrawing.h"
#include "Platform/Graphics/TextScale.h"
#include "Platform/Graphics/TextWidthCache.h"

void GetFontInfo(FontInfo* info) {
    if (!info) return;
    CGrafPort* port = qvplat::currentPort();
    *info = port ? qvplat::fontMetrics(qvplat::portTextStyle(port)) : FontInfo{};
}

// Measures in the port's font as it is: the scaling numer and denom ask for is left in them
// for the caller to apply, so a bottleneck that measures pieces of a text and adds them up
// gets the same figures for every piece.
short StdTxMeas(short byteCount, const void* textAddr, Point*, Point*, FontInfo* info) {
    using namespace qvplat;
    CGrafPort* port = currentPort();
    if (info) *info = port ? fontMetrics(portTextStyle(port)) : FontInfo{};
    if (!port || !textAddr || byteCount <= 0) return 0;
    std::span<const UInt8> bytes(static_cast<const UInt8*>(textAddr),
                                 static_cast<std::size_t>(byteCount));
    return static_cast<short>(cachedTextWidth(bytes, portTextStyle(port)));
}

short TextWidth(const void* textBuf, short firstByte, short byteCount) {
    CGrafPort* port = qvplat::currentPort();
    if (!port || !textBuf || firstByte < 0 || byteCount <= 0) return 0;
    QDTxMeasUPP measure =
        port->grafProcs && port->grafProcs->txMeasProc ? port->grafProcs->txMeasProc : StdTxMeas;
    Point numer{1, 1};
    Point denom{1, 1};
    FontInfo info{};
    short width =
        measure(byteCount, static_cast<const char*>(textBuf) + firstByte, &numer, &denom, &info);
    qvplat::TextScale scale = qvplat::TextScale::of(numer, denom);
    if (scale.isIdentity()) return width;
    return static_cast<short>(std::lround(width * scale.h));
}

short StringWidth(ConstStr255Param s) { return s ? TextWidth(s, 1, s[0]) : 0; }

short CharWidth(CharParameter ch) {
    auto byte = static_cast<unsigned char>(ch);
    return TextWidth(&byte, 0, 1);
}
