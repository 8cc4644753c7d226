#include "QV_Lib/Windows/QV_WindowCoordinates.h"

#include <optional>

namespace {

std::optional<CGPoint> windowPosition(WindowRef window) {
    Rect structure{};
    if (!window || GetWindowBounds(window, kWindowStructureRgn, &structure) != noErr) {
        return std::nullopt;
    }
    return CGPoint{CGFloat(structure.left), CGFloat(structure.top)};
}

enum class Direction { ToGlobal, ToWindow };

Boolean offset(CGPoint* ioPoint, WindowRef window, Direction direction) {
    std::optional<CGPoint> position = ioPoint ? windowPosition(window) : std::nullopt;
    if (!position) return false;
    CGFloat sign = direction == Direction::ToGlobal ? 1 : -1;
    ioPoint->x += sign * position->x;
    ioPoint->y += sign * position->y;
    return true;
}

}  // namespace

Boolean QV_ConvertWindowPointToGlobal(CGPoint* ioPoint, WindowRef window) {
    return offset(ioPoint, window, Direction::ToGlobal);
}

Boolean QV_ConvertGlobalPointToWindow(CGPoint* ioPoint, WindowRef window) {
    return offset(ioPoint, window, Direction::ToWindow);
}

Boolean QV_ConvertWindowRectToGlobal(CGRect* ioRect, WindowRef window) {
    return offset(ioRect ? &ioRect->origin : nullptr, window, Direction::ToGlobal);
}

Boolean QV_ConvertGlobalRectToWindow(CGRect* ioRect, WindowRef window) {
    return offset(ioRect ? &ioRect->origin : nullptr, window, Direction::ToWindow);
}
