#include "Platform/Graphics/CGPath.h"

#include "Platform/Graphics/CairoMatrix.h"
#include "Platform/Graphics/PathConstruction.h"

using qvplat::pathCast;

CFTypeID CGPath::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("CGPath");
    return id;
}

// Cairo keeps paths only on a context, and a context needs a surface: an empty one will do.
CGPath::CGPath() : Object(typeID()) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 0, 0);
    cr_ = cairo_create(surface);
    cairo_surface_destroy(surface);
}

CGPath::~CGPath() { cairo_destroy(cr_); }

CGPath* CGPath::create() { return new CGPath(); }

cairo_t* CGPath::begin(const CGAffineTransform* transform) {
    if (transform) {
        cairo_matrix_t matrix = qvplat::toCairo(*transform);
        if (!qvplat::invertible(matrix)) return nullptr;
        cairo_set_matrix(cr_, &matrix);
    }
    ++elements_;
    return cr_;
}

void CGPath::done() { cairo_identity_matrix(cr_); }

CGRect CGPath::boundingBox() const {
    if (empty()) return CGRectNull;
    double x1, y1, x2, y2;
    cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
    return CGRectMake(static_cast<CGFloat>(x1), static_cast<CGFloat>(y1),
                      static_cast<CGFloat>(x2 - x1), static_cast<CGFloat>(y2 - y1));
}

void CGPath::appendTo(cairo_t* cr) const {
    cairo_path_t* path = cairo_copy_path(cr_);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

namespace qvplat {

CGPath* pathCast(CGPathRef ref) {
    return ref && ref->typeID() == CGPath::typeID() ? const_cast<CGPath*>(ref) : nullptr;
}

}  // namespace qvplat

namespace {

// Runs one element's construction on the path's context under the transform.
template <class Build>
void addElement(CGMutablePathRef path, const CGAffineTransform* transform, Build build) {
    CGPath* record = pathCast(path);
    if (!record) return;
    if (cairo_t* cr = record->begin(transform)) build(cr);
    record->done();
}

}  // namespace

CFTypeID CGPathGetTypeID() { return CGPath::typeID(); }

CGMutablePathRef CGPathCreateMutable() { return CGPath::create(); }

CGPathRef CGPathRetain(CGPathRef path) {
    if (pathCast(path)) path->retain();
    return path;
}

void CGPathRelease(CGPathRef path) {
    if (pathCast(path)) path->release();
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x,
                       CGFloat y) {
    addElement(path, transform, [&](cairo_t* cr) { cairo_move_to(cr, x, y); });
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x,
                          CGFloat y) {
    addElement(path, transform, [&](cairo_t* cr) { cairo_line_to(cr, x, y); });
}

void CGPathAddArc(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x, CGFloat y,
                  CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    addElement(path, transform, [&](cairo_t* cr) {
        qvplat::addArc(cr, x, y, radius, startAngle, endAngle, clockwise);
    });
}

void CGPathAddArcToPoint(CGMutablePathRef path, const CGAffineTransform* transform, CGFloat x1,
                         CGFloat y1, CGFloat x2, CGFloat y2, CGFloat radius) {
    addElement(path, transform, [&](cairo_t* cr) {
        qvplat::addArcToPoint(cr, CGPoint{x1, y1}, CGPoint{x2, y2}, radius);
    });
}

void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* transform, CGRect rect) {
    addElement(path, transform, [&](cairo_t* cr) { qvplat::addRect(cr, rect); });
}

void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* transform,
                            CGRect rect) {
    addElement(path, transform, [&](cairo_t* cr) { qvplat::addEllipseInRect(cr, rect); });
}

void CGPathCloseSubpath(CGMutablePathRef path) {
    addElement(path, nullptr, [](cairo_t* cr) { cairo_close_path(cr); });
}

bool CGPathIsEmpty(CGPathRef path) {
    const CGPath* record = pathCast(path);
    return !record || record->empty();
}

CGRect CGPathGetBoundingBox(CGPathRef path) {
    const CGPath* record = pathCast(path);
    return record ? record->boundingBox() : CGRectNull;
}
