#include "Platform/Graphics/PathConstruction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qvplat {
namespace {

struct Vector {
    double x, y;
};

// Cross products below this are taken as lines that do not turn.
constexpr double kStraight = 1e-9;

Vector unitVector(double x, double y) {
    double length = std::hypot(x, y);
    return Vector{x / length, y / length};
}

}  // namespace

// A sweep of more than a full turn draws the circle once: Cairo would go round up to 65536
// times, a path of hundreds of thousands of curves for one wild angle.
void addArc(cairo_t* cr, double x, double y, double radius, double startAngle, double endAngle,
            bool clockwise) {
    if (radius < 0) return;
    constexpr double kTurn = 2 * std::numbers::pi;
    if (!clockwise && endAngle - startAngle > kTurn) endAngle = startAngle + kTurn;
    if (clockwise && startAngle - endAngle > kTurn) endAngle = startAngle - kTurn;
    if (clockwise)
        cairo_arc_negative(cr, x, y, radius, startAngle, endAngle);
    else
        cairo_arc(cr, x, y, radius, startAngle, endAngle);
}

// The arc's ends are where a circle of the radius touches both lines through the corner; its
// centre lies on the corner's bisector.
void addArcToPoint(cairo_t* cr, CGPoint corner, CGPoint end, double radius) {
    if (!cairo_has_current_point(cr)) cairo_move_to(cr, corner.x, corner.y);
    double startX, startY;
    cairo_get_current_point(cr, &startX, &startY);
    double toStartX = startX - corner.x, toStartY = startY - corner.y;
    double toEndX = end.x - corner.x, toEndY = end.y - corner.y;
    if (radius <= 0 || std::hypot(toStartX, toStartY) == 0 || std::hypot(toEndX, toEndY) == 0) {
        cairo_line_to(cr, corner.x, corner.y);
        return;
    }
    Vector v1 = unitVector(toStartX, toStartY);
    Vector v2 = unitVector(toEndX, toEndY);
    double cross = v1.x * v2.y - v1.y * v2.x;
    if (std::abs(cross) < kStraight) {
        cairo_line_to(cr, corner.x, corner.y);
        return;
    }
    double halfAngle = std::acos(std::clamp(v1.x * v2.x + v1.y * v2.y, -1.0, 1.0)) / 2;
    double tangent = radius / std::tan(halfAngle);
    Vector bisector = unitVector(v1.x + v2.x, v1.y + v2.y);
    double toCentre = radius / std::sin(halfAngle);
    double centreX = corner.x + bisector.x * toCentre, centreY = corner.y + bisector.y * toCentre;
    double fromX = corner.x + v1.x * tangent, fromY = corner.y + v1.y * tangent;
    double toX = corner.x + v2.x * tangent, toY = corner.y + v2.y * tangent;
    double startAngle = std::atan2(fromY - centreY, fromX - centreX);
    double endAngle = std::atan2(toY - centreY, toX - centreX);
    // Coming in along -v1 and leaving along v2, the path turns towards increasing angles
    // when v1 x v2 is negative.
    addArc(cr, centreX, centreY, radius, startAngle, endAngle, cross > 0);
}

void addEllipseInRect(cairo_t* cr, CGRect rect) {
    rect = CGRectStandardize(rect);
    if (CGRectIsNull(rect) || rect.size.width == 0 || rect.size.height == 0) return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, rect.origin.x + rect.size.width / 2.0,
                    rect.origin.y + rect.size.height / 2.0);
    cairo_scale(cr, rect.size.width / 2.0, rect.size.height / 2.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_set_matrix(cr, &saved);
}

void addRect(cairo_t* cr, CGRect rect) {
    if (CGRectIsNull(rect)) return;
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

}  // namespace qvplat
