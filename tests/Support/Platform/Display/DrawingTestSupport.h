#pragma once
// Shared pieces of the drawing tests: images of the screen and of windows compared with their
// references, <test folder>/expected/<name>.png, within the tolerance below; pixels read back;
// and a window's image taken while a script is still running, as a person sees it mid-press.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <string>

#include "Platform/Display/ScreenImage.h"
#include "Platform/Events/CarbonEvents.h"
#include "Support/ExpectedImage.h"
#include "Support/ScriptedUser.h"

namespace drawingtest {

// Text and curves are antialiased: an edge may move by a shade between Cairo, pixman and font
// versions. At most 0.5% of the pixels may differ, each by more than 24 in some channel.
inline constexpr qvtest::ImageTolerance kImageTolerance{0.005, 24};

inline qvtest::DrawnPixels pixelsOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    return qvtest::DrawnPixels{
        cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
        cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image)};
}

// The references are in tests/Platform/Display/expected.
inline testing::AssertionResult matchesReference(cairo_surface_t* image, const std::string& name) {
    if (!image) return testing::AssertionFailure() << "no image of " << name;
    return qvtest::matchesExpectedImage(
        pixelsOf(image), qvtest::expectedImagePath("Platform/Display", name), kImageTolerance,
        [image](const std::string& to) { return qvplat::writePNG(image, to); });
}

// 0xAARRGGBB.
inline std::uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
    cairo_surface_flush(image);
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// A part of an image as an image of its own, which the caller destroys.
inline cairo_surface_t* cropped(cairo_surface_t* image, int x, int y, int width, int height) {
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(part);
    cairo_set_source_surface(cr, image, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

// An image the scope destroys.
class OwnedImage {
public:
    explicit OwnedImage(cairo_surface_t* image = nullptr) : image_(image) {}
    ~OwnedImage() {
        if (image_) cairo_surface_destroy(image_);
    }
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;
    void reset(cairo_surface_t* image) {
        if (image_) cairo_surface_destroy(image_);
        image_ = image;
    }
    cairo_surface_t* get() const { return image_; }

private:
    cairo_surface_t* image_;
};

// Plays the script and, `after` seconds into it on the loop's clock, takes the window's image
// (or the screen's, for a null window).
inline cairo_surface_t* imageDuringScript(WindowRef window, EventTimerInterval after) {
    struct Capture {
        WindowRef window;
        cairo_surface_t* image = nullptr;
    } capture{window};
    auto take = [](EventLoopTimerRef, void* userData) {
        auto* into = static_cast<Capture*>(userData);
        into->image = into->window ? qvplat::windowImage(into->window)
                                   : cropped(qvplat::screenImage(), 0, 0,
                                             cairo_image_surface_get_width(qvplat::screenImage()),
                                             cairo_image_surface_get_height(qvplat::screenImage()));
    };
    EventLoopTimerRef timer = nullptr;
    EXPECT_EQ(InstallEventLoopTimer(GetMainEventLoop(), after, 0, take, &capture, &timer), noErr);
    playScript();
    RemoveEventLoopTimer(timer);
    return capture.image;
}

}  // namespace drawingtest
