#include "QV_Lib/Views/QV_ViewCreation.h"

#include "QV_Lib/Events/QV_Object.h"

OSStatus QV_CreateView(CFStringRef classID, HIViewRef* outView, const CGRect* frame,
                       WindowRef window) {
    if (!outView) return paramErr;
    EventRef initialization = QV_Object::CreateInitializationEvent();
    HIObjectRef object = nullptr;
    OSStatus status = HIObjectCreate(classID, initialization, &object);
    if (initialization) ReleaseEvent(initialization);
    if (status != noErr) return status;
    HIViewRef view = reinterpret_cast<HIViewRef>(object);
    if (window) {
        ControlRef root = nullptr;
        if (GetRootControl(window, &root) == noErr) HIViewAddSubview(root, view);
    }
    if (frame) HIViewSetFrame(view, frame);
    *outView = view;
    return noErr;
}
