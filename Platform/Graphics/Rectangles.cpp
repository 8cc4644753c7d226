// Rectangle arithmetic. A rectangle whose bottom is not below its top, or whose right is not
// right of its left, is empty.

#include <algorithm>

#include "Platform/Graphics/QuickDraw.h"

namespace {

short narrowed(int value) { return static_cast<short>(std::clamp(value, -32768, 32767)); }

}  // namespace

void SetRect(Rect* r, short left, short top, short right, short bottom) {
    if (r) *r = Rect{.top = top, .left = left, .bottom = bottom, .right = right};
}

void OffsetRect(Rect* r, short dh, short dv) {
    if (!r) return;
    *r = Rect{.top = narrowed(r->top + dv),
              .left = narrowed(r->left + dh),
              .bottom = narrowed(r->bottom + dv),
              .right = narrowed(r->right + dh)};
}

// A rectangle inset past its middle becomes the empty rectangle (0, 0, 0, 0).
void InsetRect(Rect* r, short dh, short dv) {
    if (!r) return;
    Rect inset{.top = narrowed(r->top + dv),
               .left = narrowed(r->left + dh),
               .bottom = narrowed(r->bottom - dv),
               .right = narrowed(r->right - dh)};
    *r = EmptyRect(&inset) ? Rect{} : inset;
}

Boolean SectRect(const Rect* src1, const Rect* src2, Rect* dstRect) {
    if (!src1 || !src2 || !dstRect) return false;
    Rect section{.top = std::max(src1->top, src2->top),
                 .left = std::max(src1->left, src2->left),
                 .bottom = std::min(src1->bottom, src2->bottom),
                 .right = std::min(src1->right, src2->right)};
    const bool meets = !EmptyRect(&section);
    *dstRect = meets ? section : Rect{};
    return meets;
}

void UnionRect(const Rect* src1, const Rect* src2, Rect* dstRect) {
    if (!src1 || !src2 || !dstRect) return;
    *dstRect = Rect{.top = std::min(src1->top, src2->top),
                    .left = std::min(src1->left, src2->left),
                    .bottom = std::max(src1->bottom, src2->bottom),
                    .right = std::max(src1->right, src2->right)};
}

Boolean EqualRect(const Rect* rect1, const Rect* rect2) {
    if (!rect1 || !rect2) return false;
    return rect1->top == rect2->top && rect1->left == rect2->left &&
           rect1->bottom == rect2->bottom && rect1->right == rect2->right;
}

Boolean EmptyRect(const Rect* r) { return !r || r->bottom <= r->top || r->right <= r->left; }

Boolean PtInRect(Point pt, const Rect* r) {
    return r && pt.v >= r->top && pt.v < r->bottom && pt.h >= r->left && pt.h < r->right;
}
