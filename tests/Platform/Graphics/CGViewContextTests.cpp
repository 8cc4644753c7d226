#include <gtest/gtest.h>

#include <cairo.h>

#include "Support/Platform/Graphics/CGTestBitmap.h"

namespace {

using cgtest::kClear;
using cgtest::kRed;
using cgtest::Pixel;

// A window's surface and the Cairo context the window drawing would hand a view.
class WindowSurface {
public:
    WindowSurface(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
          cr_(cairo_create(surface_)) {}
    ~WindowSurface() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    cairo_t* cairo() const { return cr_; }
    Pixel at(int x, int y) const {
        cairo_surface_flush(surface_);
        auto* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return Pixel{reinterpret_cast<const UInt32*>(row)[x]};
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

TEST(ViewContext, OriginIsTheViewsTopLeftWithYDown) {
    WindowSurface window(20, 20);
    cairo_translate(window.cairo(), 5, 3);  // the view's place in the window
    CGContextRef context = qvplat::createViewContext(window.cairo(), 10);
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 2, 1));
    CGContextRelease(context);
    EXPECT_EQ(window.at(5, 3), kRed);
    EXPECT_EQ(window.at(6, 3), kRed);
    EXPECT_EQ(window.at(5, 4), kClear) << "one row down from the top is not painted";
    EXPECT_EQ(window.at(4, 3), kClear);
}

TEST(ViewContext, ReportsAFlippedTransformAndItsOwnClip) {
    WindowSurface window(30, 20);
    CGContextRef context = qvplat::createViewContext(window.cairo(), 20);
    CGAffineTransform ctm = CGContextGetCTM(context);
    EXPECT_EQ(ctm.a, 1);
    EXPECT_EQ(ctm.d, -1);
    EXPECT_EQ(ctm.ty, 20);
    CGContextTranslateCTM(context, 4, 2);
    EXPECT_EQ(CGContextGetCTM(context).ty, 18) << "2 down in the view is 2 down from the top";
    CGRect clip = CGContextGetClipBoundingBox(context);
    EXPECT_EQ(clip.origin.x, -4);
    EXPECT_EQ(clip.origin.y, -2);
    EXPECT_EQ(clip.size.width, 30);
    CGContextRelease(context);
}

TEST(ViewContext, ReleaseHandsTheCairoContextBackAsItCame) {
    WindowSurface window(10, 10);
    cairo_translate(window.cairo(), 2, 2);
    cairo_matrix_t before;
    cairo_get_matrix(window.cairo(), &before);
    CGContextRef context = qvplat::createViewContext(window.cairo(), 8);
    CGContextSaveGState(context);
    CGContextSaveGState(context);
    CGContextScaleCTM(context, 3, 3);
    CGContextClipToRect(context, CGRectMake(0, 0, 1, 1));
    CGContextMoveToPoint(context, 1, 1);
    CGContextRelease(context);
    cairo_matrix_t after;
    cairo_get_matrix(window.cairo(), &after);
    EXPECT_EQ(after.xx, before.xx);
    EXPECT_EQ(after.x0, before.x0);
    EXPECT_FALSE(cairo_has_current_point(window.cairo()));
    double x1, y1, x2, y2;
    cairo_clip_extents(window.cairo(), &x1, &y1, &x2, &y2);
    EXPECT_EQ(x2 - x1, 10) << "the clip is the whole window again";
}

TEST(ViewContext, IsNoBitmapContext) {
    WindowSurface window(4, 4);
    CGContextRef context = qvplat::createViewContext(window.cairo(), 4);
    EXPECT_EQ(CGBitmapContextGetData(context), nullptr);
    EXPECT_EQ(CGBitmapContextGetWidth(context), 0u);
    EXPECT_EQ(CGBitmapContextCreateImage(context), nullptr);
    CGContextRelease(context);
    EXPECT_EQ(qvplat::createViewContext(nullptr, 4), nullptr);
}

}  // namespace
