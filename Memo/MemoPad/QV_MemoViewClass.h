#pragma once
// The memo pad's view classes and making their views. A class is registered while some pad
// holds it and unregistered when the last lets it go: the pad lives in a tool bundle, which
// the host may unload and load again, and a registration left behind would construct its
// views with code that is gone. A view is made inside a parent, framed, shown and added; the
// parent holds its one reference from then on, until DisposeControl.

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_ClassRegistry.h"
#include "QV_Lib/Events/QV_Object.h"

// View has a constructor from its control and a static ClassID().
template <class View>
class QV_MemoViewClass {
public:
    // False when the class could not be registered.
    static bool Hold() {
        if (sHolders == 0 && QV_Object::RegisterSubclass(View::ClassID(), kHIViewClassID, Construct,
                                                         &sClass) != noErr) {
            return false;
        }
        ++sHolders;
        return true;
    }
    // The class's views are to be gone by now.
    static void Release() {
        if (sHolders == 0 || --sHolders > 0) return;
        QV_UnregisterClass(sClass);
        sClass = nullptr;
    }

    // Null when the class is not held or the view cannot be made.
    static View* Make(HIViewRef parent, const HIRect& frame) {
        if (sHolders == 0) return nullptr;
        EventRef initialization = QV_Object::CreateInitializationEvent();
        if (!initialization) return nullptr;
        HIObjectRef object = nullptr;
        const OSStatus status = HIObjectCreate(View::ClassID(), initialization, &object);
        ReleaseEvent(initialization);
        if (status != noErr || !object) return nullptr;
        auto* view = dynamic_cast<View*>(
            static_cast<QV_Object*>(HIObjectDynamicCast(object, View::ClassID())));
        HIViewRef control = view->GetControl();
        HIViewSetFrame(control, &frame);
        HIViewSetVisible(control, true);
        HIViewAddSubview(parent, control);
        return view;
    }

private:
    static OSStatus Construct(HIObjectRef object, QV_Object** outObject) {
        *outObject = new View(reinterpret_cast<ControlRef>(object));
        return noErr;
    }

    inline static int sHolders = 0;
    inline static HIObjectClassRef sClass = nullptr;
};
