#pragma once
// A floating-point rectangle with the few operations the framework's drawing code needs, and
// its conversion to a QuickDraw rectangle.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Graphics/CGGeometry.h"

class QV_Rect : public CGRect {
public:
    QV_Rect() : CGRect{} {}
    QV_Rect(const CGRect& rect) : CGRect(rect) {}
    QV_Rect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
        : CGRect{{x, y}, {width, height}} {}
    // Origin (left, top), size (right - left, bottom - top).
    explicit QV_Rect(const Rect& rect);

    // The sides from the smaller and larger coordinates, each truncated toward zero and kept
    // within 16 bits.
    operator Rect() const;

    CGPoint Center() const;
    void MoveBy(CGFloat dx, CGFloat dy);
    void SetAroundCenter(CGFloat cx, CGFloat cy, CGFloat width, CGFloat height);
    // The null rectangle when the sides would cross.
    void Inset(CGFloat dx, CGFloat dy);
};
