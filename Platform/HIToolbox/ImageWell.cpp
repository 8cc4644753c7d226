// The image well: one part, kControlImageWellPart, over its bounds, hit as a button is, and its
// content, whose image or icon it retains while it shows it. It draws as the theme's well with
// its image inside, scaled down to fit and centred; an icon is not drawn, as icons are drawn
// by a manager above this one.

#include <algorithm>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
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

constexpr CGFloat kImageInset = 4;

// The image's place in the well: its own size or less, keeping its shape, centred.
HIRect imagePlace(const HIRect& well, CGImageRef image) {
    const HIRect room = CGRectInset(well, kImageInset, kImageInset);
    const auto width = static_cast<CGFloat>(CGImageGetWidth(image));
    const auto height = static_cast<CGFloat>(CGImageGetHeight(image));
    if (CGRectIsNull(room) || width <= 0 || height <= 0) return CGRectNull;
    const CGFloat scale =
        std::min({CGFloat{1}, room.size.width / width, room.size.height / height});
    const CGSize size{width * scale, height * scale};
    return CGRectMake(midX(room) - size.width / 2, midY(room) - size.height / 2, size.width,
                      size.height);
}

OSStatus draw(View& well, const ControlButtonContentInfo& content, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    HIThemeButtonDrawInfo info{.version = 0,
                               .state = themeDrawState(well, kControlImageWellPart),
                               .kind = kThemePushButton,
                               .value = kThemeButtonOff,
                               .adornment = kThemeAdornmentNone,
                               .animation = {}};
    if (showsKeyboardFocus(well)) info.adornment |= kThemeAdornmentFocus;
    const HIRect bounds = well.bounds();
    HIThemeDrawGenericWell(&bounds, &info, context, kHIThemeOrientationNormal);
    if (content.contentType != kControlContentCGImageRef || !content.u.imageRef) return noErr;
    const HIRect place = imagePlace(bounds, content.u.imageRef);
    if (!CGRectIsNull(place)) HIViewDrawCGImage(context, &place, content.u.imageRef);
    return noErr;
}

struct ImageWell {
    explicit ImageWell(View& well) : view(&well) { well.setDrawingOutset(kFocusRingOutset); }
    ~ImageWell() { setContent(ControlButtonContentInfo{}); }
    ImageWell(const ImageWell&) = delete;
    ImageWell& operator=(const ImageWell&) = delete;

    ControlPartCode partAt(HIPoint) const { return kControlImageWellPart; }

    OSStatus handle(Event& event) {
        if (event.is(kEventClassControl, kEventControlDraw)) return draw(*view, content, event);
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
        CFSTR("com.apple.HIImageWell"), {{kEventClassControl, kEventControlSetData},
                                         {kEventClassControl, kEventControlGetData},
                                         {kEventClassControl, kEventControlDraw}});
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
