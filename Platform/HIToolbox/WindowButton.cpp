// The close, collapse and zoom buttons in a window's title bar: views of the root that draw
// the theme's widget in their place, pressed while highlighted, faded while the window is
// inactive; and the toolbar button at the bar's right end, which draws as the toolbar's. What a
// press does is the window's standard input's.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/ToolbarDrawing.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"
#include "Platform/HIToolbox/WindowTheme.h"

namespace qvplat {
namespace {

ThemeTitleBarWidget widgetOf(const View& button) {
    switch (button.id.id) {
        case kWindowCloseButtonID:
            return kThemeWidgetCloseBox;
        case kWindowCollapseButtonID:
            return kThemeWidgetCollapseBox;
        default:
            return kThemeWidgetZoomBox;
    }
}

OSStatus draw(View& button, const Event& event) {
    CGContextRef context = drawingContext(event);
    const Window* window = Window::live(button.window());
    if (!context || !window) return eventNotHandledErr;
    const HIThemeWindowDrawInfo frame = windowDrawInfo(*window);
    ThemeDrawState state = kThemeStateActive;
    if (!button.isEnabled()) {
        state = kThemeStateUnavailable;
    } else if (button.hilite() != kControlNoPart) {
        state = kThemeStatePressed;
    }
    if (button.id.id == kWindowToolbarButtonID) {
        drawToolbarButton(button.bounds(), state, frame.state, context);
        return noErr;
    }
    const HIThemeWindowWidgetDrawInfo info{.version = 0,
                                           .widgetState = state,
                                           .widgetType = widgetOf(button),
                                           .windowState = frame.state,
                                           .windowType = frame.windowType,
                                           .attributes = frame.attributes,
                                           .titleHeight = frame.titleHeight,
                                           .titleWidth = frame.titleWidth};
    // The theme places the widget from the content's rectangle, here in the button's own
    // coordinates.
    HIRect content = contentInRoot(*window);
    content.origin.x -= button.frame().origin.x;
    content.origin.y -= button.frame().origin.y;
    return HIThemeDrawTitleBarWidget(&content, &info, context, kHIThemeOrientationNormal);
}

OSStatus handleWindowButton(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    if (event->is(kEventClassControl, kEventControlDraw)) {
        return draw(*static_cast<View*>(userData), *event);
    }
    return eventNotHandledErr;
}

}  // namespace

CFStringRef windowButtonClassID() {
    static CFStringRef id = registerStandardClass(
        CFSTR("com.apple.HIWindowButton"), handleWindowButton,
        {{kEventClassHIObject, kEventHIObjectConstruct}, {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat
