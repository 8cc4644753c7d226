// Windows made from a nib: the window by the window calls, then its views under the content
// view, each made for its kind by its kind's creation call and given what the nib says of it.

#include <vector>

#include "Platform/CoreFoundation/CFArray.h"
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

bool isKind(const NibView& description, OSType kind) {
    return description.kind.signature == kControlKindSignatureApple &&
           description.kind.kind == kind;
}

OSStatus setText(HIViewRef view, const NibView& description) {
    if (description.singleLine) {
        Boolean singleLine = true;
        SetControlData(view, kControlEditTextPart, kControlEditTextSingleLineTag, sizeof singleLine,
                       &singleLine);
    }
    if (!description.text) return noErr;
    Owned<CFStringRef> text(String::fromUTF8(*description.text));
    if (!text) return paramErr;
    CFStringRef value = text.get();
    return SetControlData(view, kControlEditTextPart, kControlEditTextCFStringTag, sizeof value,
                          &value);
}

OSStatus makeComboBox(const NibView& description, HIViewRef* outView) {
    std::vector<Owned<CFStringRef>> texts;
    std::vector<const void*> entries;
    for (const std::string& entry : description.entries) {
        texts.emplace_back(String::fromUTF8(entry));
        if (!texts.back()) return paramErr;
        entries.push_back(texts.back().get());
    }
    Owned<CFArrayRef> list(CFArrayCreate(
        nullptr, entries.data(), static_cast<CFIndex>(entries.size()), &kCFTypeArrayCallBacks));
    return HIComboBoxCreate(&description.frame, nullptr, nullptr, list.get(), 0, outView);
}

// The menu is handed over to the button, which starts at its first item.
OSStatus makePopupButton(const NibView& description, HIViewRef* outView) {
    *outView = qvplat::createStandardControl(description.kind);
    if (!*outView || description.menu.empty()) return *outView ? noErr : memFullErr;
    Owned<MenuRef> menu;
    if (OSStatus status = qvplat::makeMenu(description.menu.front(), menu)) return status;
    MenuRef handed = menu.release();
    if (OSStatus status =
            SetControlData(*outView, kControlMenuPart, kControlPopupButtonOwnedMenuRefTag,
                           sizeof handed, &handed)) {
        ReleaseMenu(handed);
        return status;
    }
    if (const auto count = static_cast<SInt32>(description.menu.front().items.size())) {
        SetControl32BitMaximum(*outView, count);
        SetControl32BitMinimum(*outView, 1);
    }
    return noErr;
}

// The view of the kind, made as its creation call makes it, with what only that call is told.
OSStatus makeControl(const NibView& description, HIViewRef* outView) {
    const Rect none{};
    if (isKind(description, kControlKindEditText) ||
        isKind(description, kControlKindEditUnicodeText)) {
        return isKind(description, kControlKindEditText)
                   ? CreateEditTextControl(nullptr, &none, nullptr, description.password, true,
                                           nullptr, outView)
                   : CreateEditUnicodeTextControl(nullptr, &none, nullptr, description.password,
                                                  nullptr, outView);
    }
    if (isKind(description, kControlKindHIComboBox)) return makeComboBox(description, outView);
    if (isKind(description, kControlKindPopupButton)) return makePopupButton(description, outView);
    if (isKind(description, kControlKindScrollBar)) {
        return CreateScrollBarControl(nullptr, &none, 0, 0, 0, description.viewSize.value_or(0),
                                      description.liveTracking, nullptr, outView);
    }
    if (isKind(description, kControlKindLittleArrows)) {
        return CreateLittleArrowsControl(nullptr, &none, 0, 0, 0, description.increment.value_or(1),
                                         outView);
    }
    *outView = qvplat::createStandardControl(description.kind);
    return *outView ? noErr : memFullErr;
}

// The view with its subviews, owned by the caller.
OSStatus makeView(const NibView& description, HIViewRef* outView) {
    HIViewRef view = nullptr;
    OSStatus status = makeControl(description, &view);
    if (status == noErr) status = setText(view, description);
    if (status == noErr) status = configure(view, description);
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
