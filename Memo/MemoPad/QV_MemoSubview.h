#pragma once
// Making one of the memo pad's views inside a parent: the view's class is registered on first
// use, the instance made, framed, shown and added. The parent holds the view's one reference
// from then on, until DisposeControl.

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_Object.h"

// View has a constructor from its control and a static ClassID(); null when it cannot be made.
template <class View>
View* QV_MakeMemoSubview(HIViewRef parent, const HIRect& frame) {
    static const bool registered =
        QV_Object::RegisterSubclass(View::ClassID(), kHIViewClassID,
                                    [](HIObjectRef object, QV_Object** outObject) -> OSStatus {
                                        *outObject = new View(reinterpret_cast<ControlRef>(object));
                                        return noErr;
                                    }) == noErr;
    if (!registered) return nullptr;
    EventRef initialization = QV_Object::CreateInitializationEvent();
    if (!initialization) return nullptr;
    HIObjectRef object = nullptr;
    const OSStatus status = HIObjectCreate(View::ClassID(), initialization, &object);
    ReleaseEvent(initialization);
    if (status != noErr || !object) return nullptr;
    auto* view =
        dynamic_cast<View*>(static_cast<QV_Object*>(HIObjectDynamicCast(object, View::ClassID())));
    HIViewRef control = view->GetControl();
    HIViewSetFrame(control, &frame);
    HIViewSetVisible(control, true);
    HIViewAddSubview(parent, control);
    return view;
}
