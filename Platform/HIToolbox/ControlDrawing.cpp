#include "Platform/HIToolbox/ControlDrawing.h"

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {

CGContextRef drawingContext(const Event& draw) {
    CGContextRef context = nullptr;
    draw.parameters().get(kEventParamCGContextRef, typeCGContextRef, nullptr, sizeof context,
                          nullptr, &context);
    return context;
}

ThemeDrawState themeDrawState(const View& view, ControlPartCode pressedPart) {
    if (!view.isEnabled()) {
        return view.isActive() ? kThemeStateUnavailable : kThemeStateUnavailableInactive;
    }
    if (!view.isActive()) return kThemeStateInactive;
    if (pressedPart != kControlNoPart && view.hilite() == pressedPart) return kThemeStatePressed;
    return kThemeStateActive;
}

bool hasKeyboardFocus(View& view) { return view.root().focus == &view; }

}  // namespace qvplat
