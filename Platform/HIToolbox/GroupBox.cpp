// Group boxes and user panes: views of their kinds with no behaviour of their own beyond
// holding other views, a group box under its title.

#include "Platform/HIToolbox/StandardControls.h"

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
