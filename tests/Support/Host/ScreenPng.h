#pragma once
// A screen image qvhost wrote as PNG, read back pixel by pixel.

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace hosttest {

class ScreenPng {
public:
    explicit ScreenPng(const std::filesystem::path& file)
        : image_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~ScreenPng() { cairo_surface_destroy(image_); }
    ScreenPng(const ScreenPng&) = delete;
    ScreenPng& operator=(const ScreenPng&) = delete;

    bool read() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(image_); }
    // 0xAARRGGBB.
    std::uint32_t at(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(image_) + y * cairo_image_surface_get_stride(image_);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

private:
    cairo_surface_t* image_;
};

}  // namespace hosttest
