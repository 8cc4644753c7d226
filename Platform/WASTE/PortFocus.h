#pragma once
// The engine's port made current with the engine's style for the length of a scope, so that
// the hooks measure and draw in that style whatever port the caller had current; the port's
// text state, foreground colour, pen and clip come back as they were. Private to Platform/.

#include "Platform/WASTE/WASTE.h"

namespace qvplat {

class TextEngine;

class PortFocus {
public:
    explicit PortFocus(const TextEngine& engine);
    ~PortFocus();
    PortFocus(const PortFocus&) = delete;
    PortFocus& operator=(const PortFocus&) = delete;

    // False when the engine has no port: nothing is measured or drawn.
    bool ready() const { return port_ != nullptr; }
    // Clips to the rectangle within the clip the scope began with (and the region).
    void clipTo(const Rect& r, RgnHandle within = nullptr);

private:
    CGrafPtr previous_ = nullptr;
    CGrafPtr port_ = nullptr;
    short font_ = 0;
    Style face_ = 0;
    short size_ = 0;
    short textMode_ = 0;
    SInt32 penMode_ = 0;
    Point pen_{};
    RGBColor fore_{};
    RgnHandle clip_ = nullptr;
};

}  // namespace qvplat
