// The radio group keeps one radio button on: the one its value names, whether the value was set,
// a radio button was hit or one was added to it.

#include "Platform/HIToolbox/RadioGroup.h"

#include <cstdint>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/View.h"

namespace qvplat {
namespace {

bool isRadioButton(const View& view) {
    return view.kind.signature == kControlKindSignatureApple &&
           view.kind.kind == kControlKindRadioButton;
}

// Subviews are held front first, so the first added is last.
std::vector<View*> radioButtons(const View& group) {
    std::vector<View*> buttons;
    for (auto child = group.subviews().rbegin(); child != group.subviews().rend(); ++child) {
        if (isRadioButton(**child)) buttons.push_back(*child);
    }
    return buttons;
}

void switchTo(View& group) {
    const std::vector<View*> buttons = radioButtons(group);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool on = static_cast<SInt32>(i + 1) == group.value();
        buttons[i]->setValue(on ? kControlRadioButtonCheckedValue
                                : kControlRadioButtonUncheckedValue);
    }
}

OSStatus handleRadioGroup(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    auto* group = static_cast<View*>(userData);
    if (event->is(kEventClassControl, kEventControlInitialize)) {
        // Any index may be set; one past the radio buttons leaves every one off.
        group->setMaximum(INT32_MAX);
        return eventNotHandledErr;
    }
    // Changes of the buttons' values are sent to them alone, never up to the group.
    if (isAbout(*group, *event)) switchTo(*group);
    return eventNotHandledErr;
}

}  // namespace

View* radioGroupOf(const View& radio) {
    View* parent = radio.superview();
    return parent && HIObjectIsOfClass(parent, radioGroupClassID()) ? parent : nullptr;
}

SInt32 radioIndex(const View& group, const View& radio) {
    const std::vector<View*> buttons = radioButtons(group);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == &radio) return static_cast<SInt32>(i + 1);
    }
    return 0;
}

CFStringRef radioGroupClassID() {
    static CFStringRef id =
        registerStandardClass(CFSTR("com.apple.HIRadioGroup"), handleRadioGroup,
                              {{kEventClassHIObject, kEventHIObjectConstruct},
                               {kEventClassControl, kEventControlInitialize},
                               {kEventClassControl, kEventControlValueFieldChanged},
                               {kEventClassControl, kEventControlAddedSubControl}});
    return id;
}

}  // namespace qvplat

OSStatus CreateRadioGroupControl(WindowRef window, const Rect* boundsRect, ControlRef* outControl) {
    if (!boundsRect || !outControl) return paramErr;
    return qvplat::makeStandardControl(window, *boundsRect, kControlKindRadioGroup, outControl);
}
