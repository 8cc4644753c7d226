#pragma once
// Control helpers: loading one view out of a nib window, finding a control by its ID under a
// view to read or set its value or text, enabling a control, comparing IDs and converting a
// QuickDraw rectangle between views.

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/HIToolbox/HIToolbox.h"

// The view with the ID below the content view of the nib's window, taken out of the window,
// which is disposed of; the caller owns the view (CFRelease). The bundle is the main bundle
// when null. Null when the nib, the window or the view is missing.
HIViewRef QV_LoadViewFromNib(OSType signature, SInt32 number, CFStringRef windowName,
                             CFStringRef nibName, CFBundleRef bundle = nullptr);

// False when either is missing.
Boolean QV_EqualControlID(const ControlID* a, const ControlID* b);
OSStatus QV_EnableControl(ControlRef control, Boolean enable);

// 1 when no view under `parent` has the ID.
SInt32 QV_GetControlValue(HIViewRef parent, OSType signature, SInt32 number);
OSStatus QV_SetControlValue(HIViewRef parent, OSType signature, SInt32 number, SInt32 value);
// The control's text, owned by the caller; null when there is no such control or text.
CFStringRef QV_GetControlString(HIViewRef parent, OSType signature, SInt32 number);
OSStatus QV_SetControlString(HIViewRef parent, OSType signature, SInt32 number, CFStringRef text);

// Converts the rectangle from one view's coordinates to the other's; left as it was when the
// conversion fails.
OSStatus QV_ConvertQDRect(Rect* ioRect, HIViewRef from, HIViewRef to);
