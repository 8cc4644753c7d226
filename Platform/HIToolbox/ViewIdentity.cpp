// Control IDs, the search for a view by its ID, and control kinds.

#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/View.h"

namespace {

using qvplat::View;

bool sameID(const ControlID& a, const ControlID& b) {
    return a.signature == b.signature && a.id == b.id;
}

View* findByID(View& view, const ControlID& id) {
    if (sameID(view.id, id)) return &view;
    for (View* child : view.subviews()) {
        if (View* found = findByID(*child, id)) return found;
    }
    return nullptr;
}

}  // namespace

OSStatus SetControlID(ControlRef control, const ControlID* id) {
    View* view = View::cast(control);
    if (!view || !id) return paramErr;
    view->id = *id;
    return noErr;
}

OSStatus GetControlID(ControlRef control, ControlID* outID) {
    View* view = View::cast(control);
    if (!view || !outID) return paramErr;
    *outID = view->id;
    return noErr;
}

OSStatus HIViewFindByID(HIViewRef startView, HIViewID id, HIViewRef* outView) {
    View* start = View::cast(startView);
    if (!start || !outView) return paramErr;
    *outView = findByID(*start, id);
    if (!*outView) return errUnknownControl;
    return noErr;
}

OSStatus GetControlByID(WindowRef window, const ControlID* id, ControlRef* outControl) {
    View* root = View::rootOf(window);
    if (!root) return errInvalidWindowRef;
    if (!id) return paramErr;
    return HIViewFindByID(root, *id, outControl);
}

// The kind is asked of the view as control data, so a subclass can state its own.
OSStatus GetControlKind(ControlRef control, ControlKind* outKind) {
    View* view = View::cast(control);
    if (!view || !outKind) return paramErr;
    ControlKind kind{};
    Size size = 0;
    OSStatus status =
        qvplat::ControlData::get(*view, kControlNoPart, kControlKindTag, sizeof kind, &kind, &size);
    if (status != noErr) return status;
    if (size != sizeof kind) return errDataSizeMismatch;
    *outKind = kind;
    return noErr;
}
