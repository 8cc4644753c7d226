// The old eight colours, as the colours they stand for.

#include "Platform/Graphics/QuickDraw.h"

namespace {

RGBColor oldColor(long color) {
    switch (color) {
        case whiteColor:
            return {0xFFFF, 0xFFFF, 0xFFFF};
        case yellowColor:
            return {0xFFFF, 0xFFFF, 0};
        case magentaColor:
            return {0xFFFF, 0, 0xFFFF};
        case redColor:
            return {0xFFFF, 0, 0};
        case cyanColor:
            return {0, 0xFFFF, 0xFFFF};
        case greenColor:
            return {0, 0xFFFF, 0};
        case blueColor:
            return {0, 0, 0xFFFF};
        default:
            return {0, 0, 0};
    }
}

}  // namespace

void ForeColor(long color) {
    const RGBColor rgb = oldColor(color);
    RGBForeColor(&rgb);
}

void BackColor(long color) {
    const RGBColor rgb = oldColor(color);
    RGBBackColor(&rgb);
}
