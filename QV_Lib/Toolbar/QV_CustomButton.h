#pragma once
// An image button for toolbars: a view class, "jp.co.pellinor.customButton", that draws one of
// three pictures (normal, pushed, disabled) by its enabled and highlighted state and sends a
// command to the front window when it is clicked. Its owner gives it, as control data of the
// entire control, the address of its command ID ('CMDS'), its drawing frame ('FRAM', copied),
// the number of pictures ('IMGS') and the address of the three pictures ('QVfM'); the command
// and the pictures stay the owner's and must outlive the button.

#include "Platform/Graphics/CoreGraphics.h"
#include "Platform/HIToolbox/HIToolbox.h"

extern const CFStringRef kQVCustomButtonClassID;

enum : OSType {
    kQVCustomButtonCommandTag = 'CMDS',
    kQVCustomButtonFrameTag = 'FRAM',
    kQVCustomButtonImageCountTag = 'IMGS',
    kQVCustomButtonImagesTag = 'QVfM',
};

// Registers the class once; 0 when it is registered already.
OSErr RegistCustomButton();
// A button in `parent` (when that is a view) with the bounds as its frame; 1 when the class
// cannot be registered or the button cannot be made, else the status of setting the frame.
OSErr CreateCustomButton(HIViewRef parent, const Rect* bounds, HIViewRef* outButton);
// Sends the command, synchronously, to the front window.
OSStatus CustomButtonSendCommand(UInt32 commandID);
// The PNG picture of the main bundle's resource with the name (extension included); the caller
// owns it; null when it cannot be read.
CGImageRef cGetToolItemImage(CFStringRef resourceName);
void cRectToHIRect(const Rect* rect, CGRect* outRect);
OSStatus CustomButtonHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
