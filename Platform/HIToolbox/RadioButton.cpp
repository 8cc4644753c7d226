// The radio button: one part, kControlRadioButtonPart, over its bounds. Hit, it is switched on
// by its radio group when it is in one, else by itself when it toggles automatically, before its
// command is sent. It draws as the theme's radio button with its title beside it.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/RadioGroup.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

struct RadioButton {
    explicit RadioButton(View& radio) : view(&radio) {}

    ControlPartCode partAt(HIPoint) const { return kControlRadioButtonPart; }

    OSStatus handle(Event& event) {
        if (event.is(kEventClassControl, kEventControlDraw)) {
            return drawMarkedButton(*view, event, kThemeRadioButton, kControlRadioButtonPart);
        }
        if (event.is(kEventClassControl, kEventControlInitialize)) {
            // On, off or mixed, however the button was made.
            view->setMaximum(kControlRadioButtonMixedValue);
        } else {
            switchOn(event);
        }
        return eventNotHandledErr;  // the standard handling sends the command
    }

    void switchOn(Event& hit) {
        if (!isAbout(*view, hit)) return;
        if (View* group = radioGroupOf(*view)) {
            group->setValue(radioIndex(*group, *view));
        } else if (autoToggle) {
            view->setValue(kControlRadioButtonCheckedValue);
        }
    }

    View* view;
    bool autoToggle = false;
};

}  // namespace

CFStringRef radioButtonClassID() {
    static CFStringRef id = registerRecordClass<RadioButton>(
        CFSTR("com.apple.HIRadioButton"), {{kEventClassControl, kEventControlInitialize},
                                           {kEventClassControl, kEventControlHit},
                                           {kEventClassControl, kEventControlDraw}});
    return id;
}

}  // namespace qvplat

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title,
                                  SInt32 initialValue, Boolean autoToggle, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindRadioButton, outControl);
    if (status != noErr) return status;
    static_cast<qvplat::RadioButton*>(
        HIObjectDynamicCast(*outControl, qvplat::radioButtonClassID()))
        ->autoToggle = autoToggle;
    SetControl32BitValue(*outControl, initialValue);
    SetControlTitleWithCFString(*outControl, title);
    return noErr;
}
