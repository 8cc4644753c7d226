// The font a control draws its text in, kept as its style data for whoever draws it.

#include "Platform/HIToolbox/Controls.h"

OSErr SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style) {
    if (!style) return paramErr;
    return SetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof *style,
                          style);
}
