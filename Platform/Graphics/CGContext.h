#pragma once
// The record behind CGContextRef: a Cairo context with the state Cairo does not keep (separate
// fill and stroke colours, the global alpha, the text drawing mode) saved and restored with
// Cairo's own. Private to Platform/.

#include <cairo.h>

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Graphics/CoreGraphics.h"

namespace qvplat {

struct RGBA {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

struct ContextState {
    RGBA fill;
    RGBA stroke;
    double alpha = 1;
    CGTextDrawingMode textMode = kCGTextFill;
    // Set once a transform left user space without an inverse: nothing is drawn until the
    // state is restored. Cairo itself would refuse every later call on the context.
    bool singular = false;
    cairo_matrix_t singularMatrix{};
};

// Where a context's pixels live: memory it owns, the caller's memory, or a surface it was
// handed (a view's window).
struct BitmapStorage {
    std::vector<unsigned char> ownBytes;
    unsigned char* data = nullptr;
    size_t width = 0;
    size_t height = 0;
    size_t bytesPerRow = 0;
    CGBitmapInfo info = 0;
};

}  // namespace qvplat

struct CGContext final : qvplat::Object {
public:
    static CFTypeID typeID();

    // A bitmap context over the storage's pixels, bottom-up.
    static CGContext* createBitmap(qvplat::BitmapStorage storage, cairo_format_t format);
    // A flipped context drawing through cr, whose current transform is the view's top-left
    // corner; the height is the view's, for the bottom-up device space CGContextGetCTM reports.
    static CGContext* createFlipped(cairo_t* cr, double height);

    cairo_t* cairo() const { return cr_; }
    qvplat::ContextState& state() { return states_.back(); }
    const qvplat::ContextState& state() const { return states_.back(); }
    // Null for a context that is not a bitmap context.
    const qvplat::BitmapStorage* bitmap() const { return isBitmap_ ? &bitmap_ : nullptr; }

    void save();
    void restore();
    // Applies a transform to user space; one without an inverse makes the state singular.
    void transform(const cairo_matrix_t& matrix);
    // User space to the bottom-up device space.
    cairo_matrix_t platformCTM() const;
    // False while the state is singular: path and painting calls then do nothing.
    bool drawable() const { return !state().singular; }

    // Makes the fill or stroke colour, times the global alpha, Cairo's source.
    void useFill();
    void useStroke();

private:
    CGContext(cairo_t* cr, cairo_matrix_t platformToCairo);
    ~CGContext() override;

    cairo_t* cr_;
    // Maps the platform's bottom-up device space onto Cairo's.
    cairo_matrix_t platformToCairo_;
    std::vector<qvplat::ContextState> states_{1};
    qvplat::BitmapStorage bitmap_;
    bool isBitmap_ = false;
};

namespace qvplat {

// The context record of a reference, or null when it is none.
CGContext* contextCast(CGContextRef ref);

// A flipped context for a view: origin at cr's current point of origin, y down.
CGContextRef createViewContext(cairo_t* cr, CGFloat height);
// Writes a context's pixels to a PNG file: noErr, paramErr for no context, ioErr on failure.
OSStatus writeContextPNG(CGContextRef context, const std::string& path);
// The text drawing mode in effect, for text drawing.
CGTextDrawingMode textDrawingMode(CGContextRef context);

}  // namespace qvplat
