#include "Platform/HIToolbox/StandardControls.h"

#include <iterator>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

struct StandardKind {
    OSType kind;
    CFStringRef (*classID)();
};

constexpr StandardKind kStandardKinds[] = {
    {kControlKindPushButton, pushButtonClassID},
    {kControlKindStaticText, staticTextClassID},
    {kControlKindCheckBox, checkBoxClassID},
    {kControlKindEditText, editTextClassID},
    {kControlKindEditUnicodeText, editTextClassID},
    {kControlKindHIComboBox, comboBoxClassID},
    {kControlKindPopupButton, popupButtonClassID},
    {kControlKindRadioButton, radioButtonClassID},
    {kControlKindRadioGroup, radioGroupClassID},
    {kControlKindImageWell, imageWellClassID},
    {kControlKindScrollBar, scrollBarClassID},
    {kControlKindLittleArrows, littleArrowsClassID},
    {kControlKindHISearchField, searchFieldClassID},
    {kControlKindGroupBox, groupBoxClassID},
    {kControlKindSecondaryGroupBox, groupBoxClassID},
};

CFStringRef classIDFor(const ControlKind& kind) {
    if (kind.signature != kControlKindSignatureApple) return kHIViewClassID;
    for (const StandardKind& standard : kStandardKinds) {
        if (standard.kind == kind.kind) return standard.classID();
    }
    return kHIViewClassID;
}

HIRect frameOf(const Rect& bounds) {
    return HIRect{{static_cast<CGFloat>(bounds.left), static_cast<CGFloat>(bounds.top)},
                  {static_cast<CGFloat>(bounds.right - bounds.left),
                   static_cast<CGFloat>(bounds.bottom - bounds.top)}};
}

}  // namespace

CFStringRef registerStandardClass(CFStringRef id, EventHandlerUPP handler,
                                  std::vector<EventTypeSpec> events, CFStringRef baseID) {
    HIObjectRegisterSubclass(id, baseID, 0, handler, events.size(), events.data(), nullptr,
                             nullptr);
    return id;
}

View* constructedView(Event& construct) {
    HIObjectRef instance = nullptr;
    construct.parameters().get(kEventParamHIObjectInstance, typeHIObjectRef, nullptr,
                               sizeof(HIObjectRef), nullptr, &instance);
    return View::cast(instance);
}

void setInstanceData(Event& construct, void* data) {
    construct.parameters().set(kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
}

OSStatus answerConstructWithView(Event& construct) {
    View* view = constructedView(construct);
    if (!view) return paramErr;
    setInstanceData(construct, view);
    return noErr;
}

bool clickableAt(const View& view, Event& hitTest) {
    HIPoint where{};
    if (hitTest.parameters().get(kEventParamMouseLocation, typeHIPoint, nullptr, sizeof where,
                                 nullptr, &where) != noErr) {
        return false;
    }
    HIRect bounds = view.bounds();
    bool inside = where.x >= bounds.origin.x && where.y >= bounds.origin.y &&
                  where.x < bounds.origin.x + bounds.size.width &&
                  where.y < bounds.origin.y + bounds.size.height;
    return inside && view.isEnabled() && view.isActive();
}

HIPoint mousePoint(const Event& event) {
    HIPoint where{};
    event.parameters().get(kEventParamMouseLocation, typeHIPoint, nullptr, sizeof where, nullptr,
                           &where);
    return where;
}

bool isAbout(const View& view, const Event& event) {
    ControlRef about = nullptr;
    event.parameters().get(kEventParamDirectObject, typeControlRef, nullptr, sizeof about, nullptr,
                           &about);
    return about == &view;
}

void answerPart(Event& hitTest, ControlPartCode part) {
    hitTest.parameters().set(kEventParamControlPart, typeControlPartCode, sizeof part, &part);
}

HIViewRef createStandardControl(const ControlKind& kind) {
    HIObjectRef object = nullptr;
    if (HIObjectCreate(classIDFor(kind), nullptr, &object) != noErr) return nullptr;
    View* view = View::cast(object);
    view->kind = kind;
    return view;
}

OSStatus makeStandardControl(WindowRef window, const Rect& bounds, OSType kind,
                             ControlRef* outControl) {
    View* content = nullptr;
    if (window) {
        Window* owner = Window::live(window);
        if (!owner || !owner->contentView()) return errInvalidWindowRef;
        content = owner->contentView();
    }
    View* control = createStandardControl(ControlKind{kControlKindSignatureApple, kind});
    if (!control) return memFullErr;
    control->setFrame(frameOf(bounds));
    control->setVisible(true);
    if (content) content->addSubview(*control);
    *outControl = control;
    return noErr;
}

}  // namespace qvplat
