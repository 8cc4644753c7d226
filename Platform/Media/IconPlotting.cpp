// Icons drawn into the current QuickDraw port and into Core Graphics contexts.

#include <cairo.h>

#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CurrentPort.h"
#include "Platform/Graphics/PathSet.h"
#include "Platform/Media/IconDrawing.h"

OSErr PlotIconRef(const Rect* theRect, IconAlignmentType align, IconTransformType transform,
                  IconServicesUsageFlags, IconRef theIconRef) {
    CGrafPort* port = qvplat::currentPort();
    const qvplat::Icon* icon = qvplat::Icon::cast(theIconRef);
    if (!port || !theRect || !icon) return paramErr;
    cairo_t* cr = port->newContext();
    const qvplat::IconBox box{.x = static_cast<double>(theRect->left),
                              .y = static_cast<double>(theRect->top),
                              .width = static_cast<double>(theRect->right - theRect->left),
                              .height = static_cast<double>(theRect->bottom - theRect->top)};
    qvplat::drawIcon(cr, *icon, box, align, transform, 1);
    cairo_destroy(cr);
    cairo_surface_flush(port->surface);
    return noErr;
}

OSStatus PlotIconRefInContext(CGContextRef inContext, const CGRect* inRect,
                              IconAlignmentType inAlign, IconTransformType inTransform,
                              const RGBColor*, IconServicesUsageFlags, IconRef inIconRef) {
    CGContext* context = qvplat::contextCast(inContext);
    const qvplat::Icon* icon = qvplat::Icon::cast(inIconRef);
    if (!context || !inRect || !icon) return paramErr;
    if (!context->drawable()) return noErr;
    const CGRect rect = CGRectStandardize(*inRect);
    cairo_t* cr = context->cairo();
    qvplat::PathSet set(cr);
    cairo_save(cr);
    // The icon's top row goes to the rectangle's greater y, as an image's does.
    cairo_translate(cr, rect.origin.x, rect.origin.y + rect.size.height);
    cairo_scale(cr, 1, -1);
    const qvplat::IconBox box{.x = 0, .y = 0, .width = rect.size.width, .height = rect.size.height};
    qvplat::drawIcon(cr, *icon, box, inAlign, inTransform, context->state().alpha);
    cairo_restore(cr);
    return noErr;
}
