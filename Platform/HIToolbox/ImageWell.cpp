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

    ControlPartCode partAt(HIPoint) const { return kControlImageWellPart; }

    OSStatus handle(Event& event) {
        const DataRequest request = DataRequest::of(event);
        if (request.tag != kControlImageWellContentTag) return eventNotHandledErr;
        if (event.kind() == kEventControlGetData) return answerData(event, request, content);
        ControlButtonContentInfo next{};
        if (OSStatus status = request.read(next)) return status;
        CFTypeRef object = objectIn(next);
        if (object && !asObject(object)) return paramErr;
        setContent(next);
        view->setNeedsDisplay(view->bounds());
        return noErr;
    }

    void setContent(const ControlButtonContentInfo& next) {
        if (CFTypeRef object = objectIn(next)) CFRetain(object);
        if (CFTypeRef object = objectIn(content)) CFRelease(object);
        content = next;
    }

    View* view;
    ControlButtonContentInfo content{};
};

}  // namespace

CFStringRef imageWellClassID() {
    static CFStringRef id = registerRecordClass<ImageWell>(
        CFSTR("com.apple.HIImageWell"),
        {{kEventClassControl, kEventControlSetData}, {kEventClassControl, kEventControlGetData}});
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
