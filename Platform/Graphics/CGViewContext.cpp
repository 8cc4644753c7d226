#include "Platform/Graphics/CGContext.h"

namespace qvplat {

CGContextRef createViewContext(cairo_t* cr, CGFloat height) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return nullptr;
    return CGContext::createFlipped(cr, height);
}

}  // namespace qvplat
