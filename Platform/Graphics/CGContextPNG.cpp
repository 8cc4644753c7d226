#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CairoImages.h"

namespace qvplat {

// The whole surface the context draws into: for a view's context, its window's.
OSStatus writeContextPNG(CGContextRef context, const std::string& path) {
    CGContext* record = contextCast(context);
    if (!record) return paramErr;
    return writePNG(cairo_get_target(record->cairo()), path);
}

}  // namespace qvplat
