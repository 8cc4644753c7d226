// Views and toolbars found by their identity alone, wherever they are: a tool makes its
// content view and its toolbar and leaves them to the host application to place.

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/View.h"

using qvplat::Toolbar;
using qvplat::View;

OSStatus HIViewFindUnembeddedByID(HIViewID id, HIViewRef* outView) {
    if (!outView) return paramErr;
    *outView = nullptr;
    for (View* view : View::live()) {
        if (view->superview() || view->window()) continue;
        if (view->id.signature == id.signature && view->id.id == id.id) {
            *outView = view;
            return noErr;
        }
    }
    return errUnknownControl;
}

OSStatus HIToolbarFindByIdentifier(CFStringRef identifier, HIToolbarRef* outToolbar) {
    if (!qvplat::stringCast(identifier) || !outToolbar) return paramErr;
    *outToolbar = nullptr;
    for (Toolbar* toolbar : Toolbar::live()) {
        if (CFEqual(toolbar->identifier(), identifier)) {
            *outToolbar = toolbar;
            return noErr;
        }
    }
    return paramErr;
}
