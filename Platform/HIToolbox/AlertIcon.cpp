// The icon in a standard alert's icon column, drawn in the theme's own appearance rather than
// taken from the icon files, which belong to a manager above this one: a note is a blue disc
// with an "i", a caution an amber triangle with an "!", a stop a red disc with a bar across.

#include <algorithm>
#include <cmath>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardAlert.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

constexpr ThemeColor kStopColor = themeRGB(0xD6, 0x45, 0x3D);
constexpr ThemeColor kCautionColor = themeRGB(0xF2, 0xB1, 0x34);
constexpr ThemeColor kCautionMark = themeGrey(60);
constexpr ThemeColor kMarkColor = themeGrey(255);

// A stroke with round ends from one point to the other.
void strokeMark(CGContextRef context, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat width,
                const ThemeColor& color) {
    setStroke(context, color);
    CGContextSetLineWidth(context, width);
    CGContextSetLineCap(context, kCGLineCapRound);
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, x1, y1);
    CGContextAddLineToPoint(context, x2, y2);
    CGContextStrokePath(context);
}

void fillDisc(CGContextRef context, const HIRect& box, const ThemeColor& color) {
    setFill(context, color);
    CGContextAddEllipseInRect(context, box);
    CGContextFillPath(context);
}

void drawNote(CGContextRef context, const HIRect& box) {
    fillDisc(context, box, kThemeBlue);
    const CGFloat unit = box.size.width / 16;
    const CGFloat x = midX(box);
    fillDisc(context,
             CGRectMake(x - 1.3f * unit, box.origin.y + 3 * unit, 2.6f * unit, 2.6f * unit),
             kMarkColor);
    strokeMark(context, x, box.origin.y + 7.5f * unit, x, maxY(box) - 3.5f * unit, 2.4f * unit,
               kMarkColor);
}

void drawCaution(CGContextRef context, const HIRect& box) {
    const CGFloat unit = box.size.width / 16;
    setFill(context, kCautionColor);
    setStroke(context, kCautionColor);
    CGContextSetLineWidth(context, 2 * unit);
    CGContextSetLineJoin(context, kCGLineJoinRound);
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, midX(box), box.origin.y + 1.5f * unit);
    CGContextAddLineToPoint(context, maxX(box) - unit, maxY(box) - 1.5f * unit);
    CGContextAddLineToPoint(context, box.origin.x + unit, maxY(box) - 1.5f * unit);
    CGContextClosePath(context);
    CGContextDrawPath(context, kCGPathFillStroke);
    const CGFloat x = midX(box);
    strokeMark(context, x, box.origin.y + 6 * unit, x, box.origin.y + 10 * unit, 2 * unit,
               kCautionMark);
    fillDisc(context,
             CGRectMake(x - 1.1f * unit, box.origin.y + 11.6f * unit, 2.2f * unit, 2.2f * unit),
             kCautionMark);
}

void drawStop(CGContextRef context, const HIRect& box) {
    fillDisc(context, box, kStopColor);
    const CGFloat unit = box.size.width / 16;
    strokeMark(context, box.origin.x + 4.5f * unit, midY(box), maxX(box) - 4.5f * unit, midY(box),
               2.6f * unit, kMarkColor);
}

struct AlertIcon {
    explicit AlertIcon(View& icon) : view(&icon) {}

    ControlPartCode partAt(HIPoint) const { return kControlNoPart; }

    OSStatus handle(Event& event) {
        CGContextRef context = drawingContext(event);
        if (!context) return eventNotHandledErr;
        const HIRect bounds = view->bounds();
        const CGFloat side = std::floor(std::min(bounds.size.width, bounds.size.height));
        const HIRect box = CGRectInset(
            CGRectMake(midX(bounds) - side / 2, midY(bounds) - side / 2, side, side), 4, 4);
        if (CGRectIsNull(box)) return noErr;
        CGContextSaveGState(context);
        if (type == kAlertNoteAlert) drawNote(context, box);
        if (type == kAlertCautionAlert) drawCaution(context, box);
        if (type == kAlertStopAlert) drawStop(context, box);
        CGContextRestoreGState(context);
        return noErr;
    }

    View* view;
    AlertType type = kAlertPlainAlert;
};

CFStringRef alertIconClassID() {
    static CFStringRef id = registerRecordClass<AlertIcon>(
        CFSTR("com.qvplat.HIAlertIcon"), {{kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace

OSStatus addAlertIcon(WindowRef window, const Rect& bounds, AlertType type) {
    Window* owner = Window::live(window);
    if (!owner || !owner->contentView()) return errInvalidWindowRef;
    HIObjectRef object = nullptr;
    if (OSStatus status = HIObjectCreate(alertIconClassID(), nullptr, &object)) return status;
    View* icon = View::cast(object);
    static_cast<AlertIcon*>(HIObjectDynamicCast(icon, alertIconClassID()))->type = type;
    icon->setFrame(CGRectMake(bounds.left, bounds.top, bounds.right - bounds.left,
                              bounds.bottom - bounds.top));
    icon->setVisible(true);
    owner->contentView()->addSubview(*icon);
    return noErr;
}

}  // namespace qvplat
