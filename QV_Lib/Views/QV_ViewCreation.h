#pragma once
// How a drawn view of the framework is made: its class registered once, with a construct
// function that makes the view's object for each new instance, then an instance placed in a
// window's root view when a window is given, with its frame.

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_Object.h"

// The class must be registered. A creation failure is answered as it is, and nothing else is
// done then; the frame and the window are optional.
OSStatus QV_CreateView(CFStringRef classID, HIViewRef* outView, const CGRect* frame,
                       WindowRef window);

// For a view class with a static ClassID() and a constructor from its control.
template <class View>
class QV_ViewClass {
public:
    static OSStatus Create(HIViewRef* outView, const CGRect* frame, WindowRef window) {
        RegisterClass();
        return QV_CreateView(View::ClassID(), outView, frame, window);
    }

    // The first call registers; later ones answer its status.
    static OSStatus RegisterClass() {
        static const OSStatus status =
            QV_Object::RegisterSubclass(View::ClassID(), kHIViewClassID, Construct);
        return status;
    }

    static OSStatus Construct(HIObjectRef object, QV_Object** outObject) {
        *outObject = new View(reinterpret_cast<ControlRef>(object));
        return noErr;
    }
};
