#pragma once
// Shared pieces of the toolbar tests: toolbars owned for the length of a test, and a delegate
// installed on a toolbar's event target as a program installs one, which answers the default
// and allowed identifiers, makes labelled items with commands (some with a view of their own
// that states its size limits), and records the items added and removed.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/HIToolbox/HIToolbar.h"
#include "Support/Platform/Events/EventTestSupport.h"
#include "Support/Platform/HIToolbox/ViewTestSupport.h"

namespace toolbartest {

using eventtest::Sequence;

inline qvplat::Owned<CFStringRef> text(const std::string& utf8) {
    return qvplat::Owned<CFStringRef>(qvplat::String::fromUTF8(utf8));
}

inline std::string utf8(CFStringRef text) { return text ? qvplat::String::toUTF8(text) : ""; }

// The looks a toolbar's drawing is checked in: the three display modes at the normal size and
// icons with labels at the small size, each with the name its reference images end in.
struct DisplayLook {
    HIToolbarDisplayMode mode;
    HIToolbarDisplaySize size;
    const char* name;
};
inline constexpr DisplayLook kDisplayLooks[] = {
    {kHIToolbarDisplayModeIconAndLabel, kHIToolbarDisplaySizeNormal, "icon-and-label"},
    {kHIToolbarDisplayModeIconOnly, kHIToolbarDisplaySizeNormal, "icon-only"},
    {kHIToolbarDisplayModeLabelOnly, kHIToolbarDisplaySizeNormal, "label-only"},
    {kHIToolbarDisplayModeIconAndLabel, kHIToolbarDisplaySizeSmall, "small"},
};

class OwnedToolbar {
public:
    explicit OwnedToolbar(const std::string& identifier = "test.toolbar",
                          OptionBits attributes = kHIToolbarNoAttributes) {
        EXPECT_EQ(HIToolbarCreate(text(identifier).get(), attributes, &toolbar_), noErr);
    }
    ~OwnedToolbar() { CFRelease(toolbar_); }
    OwnedToolbar(const OwnedToolbar&) = delete;
    OwnedToolbar& operator=(const OwnedToolbar&) = delete;

    HIToolbarRef get() const { return toolbar_; }
    operator HIToolbarRef() const { return toolbar_; }

private:
    HIToolbarRef toolbar_ = nullptr;
};

// What the delegate makes for an identifier: a label and a command; with `view`, the item
// has a view of its own of that smallest size, growing to `largest` when one is given.
struct ItemSpec {
    std::string label;
    MenuCommand command = 0;
    std::optional<HISize> view = std::nullopt;
    std::optional<HISize> largest = std::nullopt;
};

// The identifiers of the items in order.
inline std::vector<std::string> identifiersOf(HIToolbarRef toolbar) {
    CFArrayRef items = nullptr;
    EXPECT_EQ(HIToolbarCopyItems(toolbar, &items), noErr);
    std::vector<std::string> identifiers;
    for (CFIndex i = 0; items && i < CFArrayGetCount(items); ++i) {
        CFStringRef identifier = nullptr;
        auto item =
            static_cast<HIToolbarItemRef>(const_cast<void*>(CFArrayGetValueAtIndex(items, i)));
        HIToolbarItemCopyIdentifier(item, &identifier);
        identifiers.push_back(utf8(identifier));
        if (identifier) CFRelease(identifier);
    }
    if (items) CFRelease(items);
    return identifiers;
}

// The item at the index, borrowed from the toolbar.
inline HIToolbarItemRef itemAt(HIToolbarRef toolbar, CFIndex index) {
    CFArrayRef items = nullptr;
    EXPECT_EQ(HIToolbarCopyItems(toolbar, &items), noErr);
    auto item =
        static_cast<HIToolbarItemRef>(const_cast<void*>(CFArrayGetValueAtIndex(items, index)));
    CFRelease(items);
    return item;
}

class TestDelegate {
public:
    TestDelegate(HIToolbarRef toolbar, std::vector<std::string> defaults,
                 std::vector<std::string> allowed, std::map<std::string, ItemSpec> items)
        : defaults_(std::move(defaults)), allowed_(std::move(allowed)), items_(std::move(items)) {
        static constexpr EventTypeSpec kTypes[] = {
            {kEventClassToolbar, kEventToolbarGetDefaultIdentifiers},
            {kEventClassToolbar, kEventToolbarGetAllowedIdentifiers},
            {kEventClassToolbar, kEventToolbarCreateItemWithIdentifier},
            {kEventClassToolbar, kEventToolbarItemAdded},
            {kEventClassToolbar, kEventToolbarItemRemoved},
        };
        EXPECT_EQ(InstallEventHandler(HIObjectGetEventTarget(toolbar), &handle, std::size(kTypes),
                                      kTypes, this, &handler_),
                  noErr);
    }
    ~TestDelegate() { RemoveEventHandler(handler_); }
    TestDelegate(const TestDelegate&) = delete;
    TestDelegate& operator=(const TestDelegate&) = delete;

    // "added <identifier> <index>" and "removed <identifier> <index>", in order.
    Sequence seen;
    // "<identifier> <data>" for each item asked for with text as its configuration data.
    Sequence madeWithData;

private:
    static OSStatus handle(EventHandlerCallRef, EventRef event, void* userData) {
        auto* self = static_cast<TestDelegate*>(userData);
        switch (GetEventKind(event)) {
            case kEventToolbarGetDefaultIdentifiers:
                return self->fill(event, self->defaults_);
            case kEventToolbarGetAllowedIdentifiers:
                return self->fill(event, self->allowed_);
            case kEventToolbarCreateItemWithIdentifier:
                return self->make(event);
            default:
                self->record(event);
                return noErr;
        }
    }

    OSStatus fill(EventRef event, const std::vector<std::string>& identifiers) {
        CFMutableArrayRef array = nullptr;
        EXPECT_EQ(GetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, nullptr,
                                    sizeof array, nullptr, &array),
                  noErr);
        for (const std::string& identifier : identifiers) {
            CFArrayAppendValue(array, text(identifier).get());
        }
        return noErr;
    }

    // Identifiers it knows nothing of are left to the toolbar, which makes the standard items.
    OSStatus make(EventRef event) {
        CFStringRef identifier = nullptr;
        GetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, nullptr,
                          sizeof identifier, nullptr, &identifier);
        auto found = items_.find(utf8(identifier));
        if (found == items_.end()) return eventNotHandledErr;
        CFTypeRef data = nullptr;
        GetEventParameter(event, kEventParamToolbarItemConfigData, typeCFTypeRef, nullptr,
                          sizeof data, nullptr, &data);
        if (data && CFGetTypeID(data) == CFStringGetTypeID()) {
            madeWithData.push_back(utf8(identifier) + " " + utf8(static_cast<CFStringRef>(data)));
        }
        const ItemSpec& spec = found->second;
        HIToolbarItemRef item = nullptr;
        EXPECT_EQ(HIToolbarItemCreate(identifier, kHIToolbarItemNoAttributes, &item), noErr);
        HIToolbarItemSetLabel(item, text(spec.label).get());
        HIToolbarItemSetCommandID(item, spec.command);
        if (spec.view) giveView(item, spec);
        SetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, &item);
        return noErr;
    }

    void giveView(HIToolbarItemRef item, const ItemSpec& spec) {
        static constexpr EventTypeSpec kCreateView{kEventClassToolbarItem,
                                                   kEventToolbarItemCreateCustomView};
        InstallEventHandler(HIObjectGetEventTarget(item), &makeView, 1, &kCreateView,
                            const_cast<ItemSpec*>(&spec), nullptr);
    }

    static OSStatus makeView(EventHandlerCallRef, EventRef event, void* userData) {
        const auto& spec = *static_cast<const ItemSpec*>(userData);
        HIViewRef view =
            viewtest::createView(CGRectMake(0, 0, spec.view->width, spec.view->height));
        if (spec.largest) {
            static constexpr EventTypeSpec kConstraints{kEventClassControl,
                                                        kEventControlGetSizeConstraints};
            InstallEventHandler(HIObjectGetEventTarget(view), &answerSize, 1, &kConstraints,
                                userData, nullptr);
        }
        SetEventParameter(event, kEventParamControlRef, typeControlRef, sizeof view, &view);
        return noErr;
    }

    static OSStatus answerSize(EventHandlerCallRef, EventRef event, void* userData) {
        const auto& spec = *static_cast<const ItemSpec*>(userData);
        SetEventParameter(event, kEventParamMinimumSize, typeHISize, sizeof(HISize), &*spec.view);
        SetEventParameter(event, kEventParamMaximumSize, typeHISize, sizeof(HISize),
                          &*spec.largest);
        return noErr;
    }

    void record(EventRef event) {
        HIToolbarItemRef item = nullptr;
        CFIndex index = -1;
        GetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, nullptr, sizeof item,
                          nullptr, &item);
        GetEventParameter(event, kEventParamIndex, typeCFIndex, nullptr, sizeof index, nullptr,
                          &index);
        CFStringRef identifier = nullptr;
        HIToolbarItemCopyIdentifier(item, &identifier);
        const char* what = GetEventKind(event) == kEventToolbarItemAdded ? "added " : "removed ";
        seen.push_back(what + utf8(identifier) + " " + std::to_string(index));
        if (identifier) CFRelease(identifier);
    }

    std::vector<std::string> defaults_;
    std::vector<std::string> allowed_;
    std::map<std::string, ItemSpec> items_;
    EventHandlerRef handler_ = nullptr;
};

}  // namespace toolbartest
