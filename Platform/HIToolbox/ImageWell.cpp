// The image well: one part, kControlImageWellPart, over its bounds, hit as a button is, and its
// content, whose image or icon it retains while it shows it.

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

// The object a content holds, null for one that holds none.
CFTypeRef objectIn(const ControlButtonContentInfo& content) {
    switch (content.contentType) {
        case kControlContentIconRef:
            return content.u.iconRef;
        case kControlContentCGImageRef:
            return content.u.imageRef;
        default:
            return nullptr;
    }
}

struct ImageWell {
    explicit ImageWell(View& well) : view(&well) {}
    ~ImageWell() { setContent(ControlButtonContentInfo{}); }
    ImageWell(const ImageWell&) = delete;
    ImageWell& operator=(const ImageWell&) = delete;

    void setContent(const ControlButtonContentInfo& next) {
        if (CFTypeRef object = objectIn(next)) CFRetain(object);
        if (CFTypeRef object = objectIn(content)) CFRelease(object);
        content = next;
    }

    View* view;
    ControlButtonContentInfo content{};
};

OSStatus answerContent(ImageWell& well, Event& event) {
    const DataRequest request = DataRequest::of(event);
    if (request.tag != kControlImageWellContentTag) return eventNotHandledErr;
    if (event.kind() == kEventControlGetData) return answerData(event, request, well.content);
    ControlButtonContentInfo content{};
    if (OSStatus status = request.read(content)) return status;
    CFTypeRef object = objectIn(content);
    if (object && !asObject(object)) return paramErr;
    well.setContent(content);
    well.view->setNeedsDisplay(well.view->bounds());
    return noErr;
}

OSStatus handleImageWell(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithRecord<ImageWell>(*event);
    }
    auto* well = static_cast<ImageWell*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        delete well;
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        answerPart(*event, clickableAt(*well->view, *event) ? ControlPartCode{kControlImageWellPart}
                                                            : ControlPartCode{kControlNoPart});
        return noErr;
    }
    return answerContent(*well, *event);
}

}  // namespace

CFStringRef imageWellClassID() {
    static CFStringRef id = registerStandardClass(CFSTR("com.apple.HIImageWell"), handleImageWell,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest},
                                                   {kEventClassControl, kEventControlSetData},
                                                   {kEventClassControl, kEventControlGetData}});
    return id;
}

}  // namespace qvplat

OSStatus CreateImageWellControl(WindowRef window, const Rect* boundsRect,
                                const ControlButtonContentInfo* content, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    OSStatus status =
        qvplat::makeStandardControl(window, *boundsRect, kControlKindImageWell, outControl);
    if (status != noErr || !content) return status;
    status = SetControlData(*outControl, kControlImageWellPart, kControlImageWellContentTag,
                            sizeof *content, content);
    if (status != noErr) {
        DisposeControl(*outControl);
        *outControl = nullptr;
    }
    return status;
}
