// Group boxes and user panes: views with no behaviour of their own beyond holding other views.
// A group box draws as the theme's primary or secondary box (by its kind) under its title; a
// user pane draws nothing, its content being its subviews' or its owner's.

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

// The title's line above the box.
constexpr CGFloat kTitleHeight = 18;

OSStatus draw(View& box, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    const ThemeDrawState state = themeDrawState(box, kControlNoPart);
    HIRect frame = box.bounds();
    CFStringRef title = box.title();
    if (title && CFStringGetLength(title) > 0) {
        const CGFloat line = std::min(kTitleHeight, frame.size.height);
        drawThemeLabel(context, title, kThemeSystemFont,
                       CGRectMake(frame.origin.x + 2, frame.origin.y, frame.size.width - 2, line),
                       teFlushLeft, labelColor(state));
        frame = CGRectMake(frame.origin.x, frame.origin.y + line, frame.size.width,
                           frame.size.height - line);
    }
    const HIThemeGroupBoxDrawInfo info{.version = 0,
                                       .state = state,
                                       .kind = box.kind.kind == kControlKindSecondaryGroupBox
                                                   ? kHIThemeGroupBoxKindSecondary
                                                   : kHIThemeGroupBoxKindPrimary};
    if (frame.size.height > 0) {
        HIThemeDrawGroupBox(&frame, &info, context, kHIThemeOrientationNormal);
    }
    return noErr;
}

OSStatus handleGroupBox(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    return draw(*static_cast<View*>(userData), *event);
}

}  // namespace

CFStringRef groupBoxClassID() {
    static CFStringRef id = registerStandardClass(
        CFSTR("com.apple.HIGroupBox"), handleGroupBox,
        {{kEventClassHIObject, kEventHIObjectConstruct}, {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                               Boolean primary, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status = qvplat::makeStandardControl(
        window, *boundsRect, primary ? kControlKindGroupBox : kControlKindSecondaryGroupBox,
        outControl);
    if (status == noErr) SetControlTitleWithCFString(*outControl, title);
    return status;
}

OSStatus CreateUserPaneControl(WindowRef window, const Rect* boundsRect, UInt32,
                               ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    return qvplat::makeStandardControl(window, *boundsRect, kControlKindUserPane, outControl);
}
