// The check box: one part, kControlCheckBoxPart, over its bounds; an auto-toggling one flips
// between unchecked and checked when it is hit, before its command is sent. It draws as the
// theme's check box with its title beside it.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct CheckBox {
    explicit CheckBox(View& box) : view(&box) {}

    ControlPartCode partAt(HIPoint) const { return kControlCheckBoxPart; }

    OSStatus handle(Event& event) {
        if (event.is(kEventClassControl, kEventControlDraw)) {
            return drawMarkedButton(*view, event, kThemeCheckBox, kControlCheckBoxPart);
        }
        if (autoToggle && isAbout(*view, event)) {
            bool checked = view->value() == kControlCheckBoxCheckedValue;
            view->setValue(checked ? kControlCheckBoxUncheckedValue : kControlCheckBoxCheckedValue);
        }
        return eventNotHandledErr;  // the standard handling sends the command
    }

    View* view;
    bool autoToggle = false;
};

}  // namespace

CFStringRef checkBoxClassID() {
    static CFStringRef id = registerRecordClass<CheckBox>(
        CFSTR("com.apple.HICheckBox"),
        {{kEventClassControl, kEventControlHit}, {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat

OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                               SInt32 initialValue, Boolean autoToggle, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindCheckBox, outControl);
    if (status != noErr) return status;
    auto* box =
        static_cast<qvplat::CheckBox*>(HIObjectDynamicCast(*outControl, qvplat::checkBoxClassID()));
    box->autoToggle = autoToggle;
    SetControl32BitMaximum(*outControl, kControlCheckBoxMixedValue);
    SetControl32BitValue(*outControl, initialValue);
    SetControlTitleWithCFString(*outControl, title);
    return noErr;
}
