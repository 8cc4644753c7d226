#pragma once
// Making the memo pad's views: each class is registered on its first view, as the framework's
// drawn views are, and unregistered with the framework's other classes when the tool bundle is
// unloaded. A view is made inside a parent, framed, shown and added; the parent holds its one
// reference from then on, until DisposeControl.

#include "Platform/HIToolbox/HIToolbox.h"
#include "QV_Lib/Events/QV_Object.h"
#include "QV_Lib/Views/QV_ViewCreation.h"

// View has a constructor from its control and a static ClassID(). Null when the class cannot
// be registered or the view cannot be made.
template <class View>
View* QV_MakeMemoView(HIViewRef parent, const HIRect& frame) {
    HIViewRef control = nullptr;
    if (QV_ViewClass<View>::Create(&control, &frame, nullptr) != noErr || !control) {
        return nullptr;
    }
    auto* view = dynamic_cast<View*>(static_cast<QV_Object*>(
        HIObjectDynamicCast(reinterpret_cast<HIObjectRef>(control), View::ClassID())));
    HIViewSetVisible(control, true);
    HIViewAddSubview(parent, control);
    return view;
}
