#include "Platform/Graphics/CGContext.h"

#include "Platform/Graphics/CairoMatrix.h"

using qvplat::contextCast;

namespace {

// Turns a bottom-up space of the given height into a top-down one, and back.
cairo_matrix_t flip(double height) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, 1, 0, 0, -1, 0, height);
    return matrix;
}

}  // namespace

CFTypeID CGContext::typeID() {
    static const CFTypeID id = qvplat::registerDynamicType("CGContext");
    return id;
}

CGContext::CGContext(cairo_t* cr, cairo_matrix_t platformToCairo)
    : Object(typeID()), cr_(cr), platformToCairo_(platformToCairo) {}

// A flipped context hands its Cairo context back as it came: every level it saved restored.
CGContext::~CGContext() {
    while (states_.size() > 1) restore();
    if (!isBitmap_) {
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }
    cairo_destroy(cr_);
}

CGContext* CGContext::createBitmap(qvplat::BitmapStorage storage, cairo_format_t format) {
    if (storage.data == nullptr) storage.data = storage.ownBytes.data();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        storage.data, format, static_cast<int>(storage.width), static_cast<int>(storage.height),
        static_cast<int>(storage.bytesPerRow));
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        return nullptr;
    }
    cairo_matrix_t bottomUp = flip(static_cast<double>(storage.height));
    cairo_set_matrix(cr, &bottomUp);
    auto* context = new CGContext(cr, bottomUp);
    context->bitmap_ = std::move(storage);
    context->isBitmap_ = true;
    return context;
}

CGContext* CGContext::createFlipped(cairo_t* cr, double height) {
    cairo_reference(cr);
    cairo_save(cr);
    cairo_matrix_t viewOrigin;
    cairo_get_matrix(cr, &viewOrigin);
    return new CGContext(cr, qvplat::product(flip(height), viewOrigin));
}

void CGContext::save() {
    cairo_save(cr_);
    states_.push_back(states_.back());
}

void CGContext::restore() {
    if (states_.size() == 1) return;
    states_.pop_back();
    cairo_restore(cr_);
}

void CGContext::transform(const cairo_matrix_t& matrix) {
    qvplat::ContextState& current = state();
    if (current.singular) {
        current.singularMatrix = qvplat::product(matrix, current.singularMatrix);
        return;
    }
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    cairo_matrix_t result = qvplat::product(matrix, ctm);
    if (qvplat::invertible(result)) {
        cairo_set_matrix(cr_, &result);
        return;
    }
    current.singular = true;
    current.singularMatrix = result;
}

cairo_matrix_t CGContext::platformCTM() const {
    cairo_matrix_t ctm = state().singularMatrix;
    if (!state().singular) cairo_get_matrix(cr_, &ctm);
    cairo_matrix_t cairoToPlatform = platformToCairo_;
    cairo_matrix_invert(&cairoToPlatform);
    return qvplat::product(ctm, cairoToPlatform);
}

void CGContext::useFill() {
    const qvplat::ContextState& current = state();
    cairo_set_source_rgba(cr_, current.fill.red, current.fill.green, current.fill.blue,
                          current.fill.alpha * current.alpha);
}

void CGContext::useStroke() {
    const qvplat::ContextState& current = state();
    cairo_set_source_rgba(cr_, current.stroke.red, current.stroke.green, current.stroke.blue,
                          current.stroke.alpha * current.alpha);
}

namespace qvplat {

CGContext* contextCast(CGContextRef ref) {
    // Asked of the object itself: any counted platform object may be passed as a context.
    const Object* object = asObject(ref);
    return object && object->typeID() == CGContext::typeID() ? ref : nullptr;
}

}  // namespace qvplat

CFTypeID CGContextGetTypeID() { return CGContext::typeID(); }

CGContextRef CGContextRetain(CGContextRef context) {
    if (contextCast(context)) context->retain();
    return context;
}

void CGContextRelease(CGContextRef context) {
    if (contextCast(context)) context->release();
}

void CGContextSaveGState(CGContextRef context) {
    if (CGContext* record = contextCast(context)) record->save();
}

void CGContextRestoreGState(CGContextRef context) {
    if (CGContext* record = contextCast(context)) record->restore();
}
