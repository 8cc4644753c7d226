#pragma once
// The clock's geometry and strokes: points and lines turned about the dial's centre, lines
// added to a path, and a path stroked plainly or as a soft shadow one unit below.

#include "Platform/Graphics/CoreGraphics.h"

// Angles are in radians; in a view's top-down coordinates a positive angle turns clockwise.
CGPoint RotatePoint(CGPoint p, CGPoint centre, float angle);
void RotateLine(CGPoint* a, CGPoint* b, const CGPoint* centre, float angle);
// A move to a and a line to b.
void CGPathAddLine(CGMutablePathRef path, const CGPoint* a, const CGPoint* b);
// Strokes the path in the colour, opaque.
void DrawPath(CGContextRef context, CGPathRef path, float width, float r, float g, float b);
// Strokes the path in half-transparent grey, one unit lower, where a hand's shadow falls.
void DrawShadowPath(CGContextRef context, CGPathRef path, float width, float grey);
