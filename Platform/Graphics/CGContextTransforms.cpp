#include <cairo.h>

#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CairoMatrix.h"

using qvplat::contextCast;

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty) {
    CGContextConcatCTM(context, CGAffineTransformMakeTranslation(tx, ty));
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy) {
    CGContextConcatCTM(context, CGAffineTransformMakeScale(sx, sy));
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle) {
    cairo_matrix_t rotation;
    cairo_matrix_init_rotate(&rotation, angle);
    if (CGContext* record = contextCast(context)) record->transform(rotation);
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform) {
    if (CGContext* record = contextCast(context)) record->transform(qvplat::toCairo(transform));
}

CGAffineTransform CGContextGetCTM(CGContextRef context) {
    CGContext* record = contextCast(context);
    if (!record) return CGAffineTransformIdentity;
    return qvplat::fromCairo(record->platformCTM());
}
