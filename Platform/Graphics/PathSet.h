#pragma once
// Sets a Cairo context's current path aside while a call draws with a path of its own, and
// puts it back after, as the platform's rectangle and image calls leave the path alone.
// Private to Platform/.

#include <cairo.h>

namespace qvplat {

class PathSet {
public:
    explicit PathSet(cairo_t* cr) : cr_(cr), saved_(cairo_copy_path(cr)) { cairo_new_path(cr); }
    ~PathSet() {
        cairo_new_path(cr_);
        cairo_append_path(cr_, saved_);
        cairo_path_destroy(saved_);
    }
    PathSet(const PathSet&) = delete;
    PathSet& operator=(const PathSet&) = delete;

private:
    cairo_t* cr_;
    cairo_path_t* saved_;
};

}  // namespace qvplat
