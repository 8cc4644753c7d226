#include "Platform/WASTE/PortFocus.h"

#include "Platform/WASTE/TextEngine.h"

namespace qvplat {

PortFocus::PortFocus(const TextEngine& engine) : port_(engine.port) {
    GetPort(&previous_);
    if (!port_) return;
    SetPort(port_);
    font_ = GetPortTextFont(port_);
    face_ = GetPortTextFace(port_);
    size_ = GetPortTextSize(port_);
    textMode_ = GetPortTextMode(port_);
    penMode_ = GetPortPenMode(port_);
    GetPortPenLocation(port_, &pen_);
    GetForeColor(&fore_);
    clip_ = NewRgn();
    GetClip(clip_);
    TextFont(engine.style.tsFont);
    TextFace(engine.style.tsFace);
    TextSize(engine.style.tsSize);
    TextMode(srcOr);
    RGBForeColor(&engine.style.tsColor);
}

PortFocus::~PortFocus() {
    if (port_) {
        TextFont(font_);
        TextFace(face_);
        TextSize(size_);
        TextMode(textMode_);
        SetPortPenMode(port_, penMode_);
        MoveTo(pen_.h, pen_.v);
        RGBForeColor(&fore_);
        SetClip(clip_);
        DisposeRgn(clip_);
    }
    SetPort(previous_);
}

void PortFocus::clipTo(const Rect& r, RgnHandle within) {
    RgnHandle clip = NewRgn();
    RectRgn(clip, &r);
    SectRgn(clip, clip_, clip);
    if (within) SectRgn(clip, within, clip);
    SetClip(clip);
    DisposeRgn(clip);
}

}  // namespace qvplat
