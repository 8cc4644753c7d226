// Windows made from a nib: the window by the window calls, then its views under the content
// view, each made for its kind and given what the nib says of it.

#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/Nib.h"
#include "Platform/HIToolbox/StandardControls.h"

namespace {

using qvplat::NibView;
using qvplat::NibWindow;
using qvplat::Owned;
using qvplat::String;

OSStatus addViews(HIViewRef parent, const std::vector<NibView>& views);

OSStatus setTitle(HIViewRef view, const std::string& title) {
    Owned<CFStringRef> text(String::fromUTF8(title));
    return text ? SetControlTitleWithCFString(view, text.get()) : paramErr;
}

// The limits first, so the value is kept between the nib's limits and not the view's own.
void setValues(HIViewRef view, const NibView& description) {
    if (description.minimum) SetControl32BitMinimum(view, *description.minimum);
    if (description.maximum) SetControl32BitMaximum(view, *description.maximum);
    if (description.value) SetControl32BitValue(view, *description.value);
}

OSStatus configure(HIViewRef view, const NibView& description) {
    if (OSStatus status = SetControlID(view, &description.id)) return status;
    if (description.title) {
        if (OSStatus status = setTitle(view, *description.title)) return status;
    }
    setValues(view, description);
    if (OSStatus status = HIViewSetFrame(view, &description.frame)) return status;
    if (description.command) {
        if (OSStatus status = SetControlCommandID(view, description.command)) return status;
    }
    if (!description.enabled) DisableControl(view);
    return HIViewSetVisible(view, description.visible);
}

// The view with its subviews, owned by the caller.
OSStatus makeView(const NibView& description, HIViewRef* outView) {
    HIViewRef view = qvplat::createStandardControl(description.kind);
    if (!view) return memFullErr;
    OSStatus status = configure(view, description);
    if (status == noErr) status = addViews(view, description.subviews);
    if (status != noErr) {
        CFRelease(view);
        return status;
    }
    *outView = view;
    return noErr;
}

// In the nib's order, each in front of the ones before it.
OSStatus addViews(HIViewRef parent, const std::vector<NibView>& views) {
    for (const NibView& description : views) {
        HIViewRef view = nullptr;
        if (OSStatus status = makeView(description, &view)) return status;
        if (OSStatus status = HIViewAddSubview(parent, view)) {
            CFRelease(view);
            return status;
        }
    }
    return noErr;
}

OSStatus fill(WindowRef window, const NibWindow& description) {
    if (description.title) {
        Owned<CFStringRef> title(String::fromUTF8(*description.title));
        if (!title) return paramErr;
        if (OSStatus status = SetWindowTitleWithCFString(window, title.get())) return status;
    }
    HIViewRef content = nullptr;
    if (OSStatus status = HIViewFindByID(HIViewGetRoot(window), kHIViewWindowContentID, &content)) {
        return status;
    }
    return addViews(content, description.views);
}

}  // namespace

OSStatus CreateWindowFromNib(IBNibRef nibRef, CFStringRef name, WindowRef* outWindow) {
    qvplat::Nib* nib = qvplat::Nib::cast(nibRef);
    if (!nib || !outWindow) return paramErr;
    const NibWindow* description = nullptr;
    if (OSStatus status = nib->find(name, &description)) return status;
    WindowRef window = nullptr;
    if (OSStatus status = CreateNewWindow(description->windowClass, description->attributes,
                                          &description->bounds, &window)) {
        return status;
    }
    if (OSStatus status = fill(window, *description)) {
        DisposeWindow(window);
        return status;
    }
    *outWindow = window;
    return noErr;
}
