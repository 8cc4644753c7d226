// Static text: a view that shows a text and takes no clicks. The text is the view's title,
// also read and written as control data (kControlStaticTextCFStringTag). It is drawn from the
// top of the view, wrapped to its width, in the system font or the style it was made with.

#include <cstring>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlData.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/QuickDrawCoordinate.h"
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

constexpr SInt16 kSystemFontSize = 13;
constexpr SInt16 kStyleFontMasks = kControlUseFontMask | kControlUseFaceMask | kControlUseSizeMask;

// The theme text reads a style from the current port's text state, which is the window's
// port while views draw; it is set for the drawing and put back afterwards.
class PortTextStyle {
public:
    explicit PortTextStyle(const ControlFontStyleRec& style) : port_(GetQDGlobalsThePort()) {
        if (!port_ || !(style.flags & kStyleFontMasks)) return;
        font_ = GetPortTextFont(port_);
        face_ = GetPortTextFace(port_);
        size_ = GetPortTextSize(port_);
        applied_ = true;
        TextFont(style.flags & kControlUseFontMask ? style.font : short{systemFont});
        TextFace(style.flags & kControlUseFaceMask ? style.style : StyleParameter{normal});
        TextSize(style.flags & kControlUseSizeMask ? style.size : kSystemFontSize);
    }
    ~PortTextStyle() {
        if (!applied_) return;
        TextFont(font_);
        TextFace(face_);
        TextSize(size_);
    }
    PortTextStyle(const PortTextStyle&) = delete;
    PortTextStyle& operator=(const PortTextStyle&) = delete;

    ThemeFontID font() const { return applied_ ? kThemeCurrentPortFont : kThemeSystemFont; }

private:
    CGrafPtr port_;
    bool applied_ = false;
    short font_ = systemFont;
    Style face_ = normal;
    short size_ = 0;
};

OSStatus draw(View& text, const Event& event) {
    CGContextRef context = drawingContext(event);
    if (!context) return eventNotHandledErr;
    if (!text.title()) return noErr;
    ControlFontStyleRec style{};
    GetControlData(&text, kControlEntireControl, kControlFontStyleTag, sizeof style, &style,
                   nullptr);
    const SInt16 just = style.flags & kControlUseJustMask ? style.just : SInt16{teFlushDefault};
    const Rect box = quickDrawRect(text.bounds());
    PortTextStyle portStyle(style);
    CGContextSaveGState(context);
    setFill(context, labelColor(themeDrawState(text, kControlNoPart)));
    DrawThemeTextBox(text.title(), portStyle.font(), kThemeStateActive, true, &box, just, context);
    CGContextRestoreGState(context);
    return noErr;
}

OSStatus handleStaticText(EventHandlerCallRef, EventRef event, void* userData) {
    auto* text = static_cast<View*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    if (event->is(kEventClassControl, kEventControlDraw)) return draw(*text, *event);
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
                               {kEventClassControl, kEventControlGetData},
                               {kEventClassControl, kEventControlDraw}});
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
