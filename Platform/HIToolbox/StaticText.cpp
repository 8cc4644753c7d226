// Static text: a view that shows a text and takes no clicks. The text is the view's title,
// also read and written as control data (kControlStaticTextCFStringTag).

#include <cstring>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

OSStatus setText(View& text, const DataRequest& request) {
    CFStringRef value = nullptr;
    if (OSStatus status = request.read(value)) return status;
    if (value && !objectCast<String>(value)) return paramErr;
    text.setTitle(value);
    return noErr;
}

// The caller gets a reference of its own, as the platform gives it for this tag.
OSStatus getText(View& text, Event& event, const DataRequest& request) {
    CFStringRef copy = nullptr;
    if (OSStatus status = answerData(event, request, copy)) return status;
    if (!request.buffer) return noErr;
    CFStringRef title = text.title();
    copy = title ? CFStringCreateCopy(nullptr, title) : CFStringCreateCopy(nullptr, CFSTR(""));
    std::memcpy(request.buffer, &copy, sizeof copy);
    return noErr;
}

OSStatus handleStaticText(EventHandlerCallRef, EventRef event, void* userData) {
    auto* text = static_cast<View*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    DataRequest request = DataRequest::of(*event);
    if (request.tag != kControlStaticTextCFStringTag) return eventNotHandledErr;
    if (event->kind() == kEventControlSetData) return setText(*text, request);
    return getText(*text, *event, request);
}

}  // namespace

CFStringRef staticTextClassID() {
    static CFStringRef id =
        registerStandardClass(CFSTR("com.apple.HIStaticTextView"), handleStaticText,
                              {{kEventClassHIObject, kEventHIObjectConstruct},
                               {kEventClassControl, kEventControlSetData},
                               {kEventClassControl, kEventControlGetData}});
    return id;
}

}  // namespace qvplat

OSStatus CreateStaticTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    if (text && !qvplat::objectCast<qvplat::String>(text)) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindStaticText, outControl);
    if (status != noErr) return status;
    SetControlTitleWithCFString(*outControl, text);
    if (style)
        SetControlData(*outControl, kControlEntireControl, kControlFontStyleTag, sizeof *style,
                       style);
    return noErr;
}
