#pragma once
// Shared pieces of the framework's toolbar tests: a delegate that answers from lists and makes
// items through a function, as a tool does, a shown window whose toolbar is a QV_Toolbar with
// that delegate, and a bundle of test pictures standing in as the main bundle.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/CFBundle.h"
#include "Platform/CoreFoundation/CFPreferences.h"
#include "Platform/CoreFoundation/String.h"
#include "QV_Lib/Toolbar/QV_Toolbar.h"
#include "Support/Platform/Display/InputTestSupport.h"
#include "Support/Platform/HIToolbox/ToolbarTestSupport.h"

namespace qvtoolbartest {

using eventtest::Sequence;

using toolbartest::identifiersOf;
using toolbartest::itemAt;
using toolbartest::utf8;

class ListDelegate : public QV_ToolbarDelegate {
public:
    using Maker = std::function<HIToolbarItemRef(const std::string& identifier)>;

    ListDelegate(std::vector<std::string> defaults, std::vector<std::string> allowed, Maker make)
        : defaults_(std::move(defaults)), allowed_(std::move(allowed)), make_(std::move(make)) {}

    OSStatus ToolbarGetDefaultItems(CFMutableArrayRef identifiers) override {
        return fill(identifiers, defaults_);
    }
    OSStatus ToolbarGetAllowedItems(CFMutableArrayRef identifiers) override {
        return fill(identifiers, allowed_);
    }
    HIToolbarItemRef ToolbarCreateItemWithIdentifier(CFStringRef identifier, CFTypeRef) override {
        return make_(utf8(identifier));
    }
    void ToolbarItemAdded(HIToolbarItemRef item, SInt32 index) override {
        CFStringRef identifier = nullptr;
        HIToolbarItemCopyIdentifier(item, &identifier);
        added.push_back(utf8(identifier) + " " + std::to_string(index));
        CFRelease(identifier);
    }

    // What the list questions answer after filling the array.
    OSStatus answer = noErr;
    // "<identifier> <index>" for each item added.
    Sequence added;

private:
    OSStatus fill(CFMutableArrayRef identifiers, const std::vector<std::string>& from) {
        for (const std::string& identifier : from) {
            CFStringRef text = qvplat::String::fromUTF8(identifier);
            CFArrayAppendValue(identifiers, text);
            CFRelease(text);
        }
        return answer;
    }

    std::vector<std::string> defaults_;
    std::vector<std::string> allowed_;
    Maker make_;
};

inline HIViewRef subviewOfKind(HIViewRef parent, OSType wanted) {
    for (HIViewRef view = HIViewGetFirstSubview(parent); view; view = HIViewGetNextView(view)) {
        ControlKind kind{};
        GetControlKind(view, &kind);
        if (kind.kind == wanted) return view;
    }
    return nullptr;
}

// The views of the items in the window's toolbar, in the items' order.
inline std::vector<HIViewRef> itemViewsOf(WindowRef window) {
    std::vector<HIViewRef> views;
    HIViewRef toolbar = subviewOfKind(HIViewGetRoot(window), 'tbar');
    for (HIViewRef view = HIViewGetLastSubview(toolbar); view; view = HIViewGetPreviousView(view)) {
        ControlKind kind{};
        GetControlKind(view, &kind);
        if (kind.kind == 'tbiv') views.push_back(view);
    }
    return views;
}

// NORMALNext_ICN.png, PUSHNext_ICN.png and DISABLENext_ICN.png, 32 by 24: a light box with a blue
// arrow, a blue box with a white arrow, a grey box with a grey arrow.
inline const std::string kPictureBundle =
    std::string(QV_TEST_DATA_DIR) + "/QV_Lib/Toolbar/Pictures.bundle";

// The picture bundle as the main bundle, opened before a fixture's leak check counts the live
// objects: the bundle and what it has read stay for the life of the process.
class PictureBundle {
public:
    PictureBundle() {
        setenv("QV_MAIN_BUNDLE", kPictureBundle.c_str(), 1);
        if (CFURLRef url = CFBundleCopyResourceURL(CFBundleGetMainBundle(),
                                                   CFSTR("NORMALNext_ICN.png"), nullptr, nullptr)) {
            CFRelease(url);
        }
    }
    ~PictureBundle() { unsetenv("QV_MAIN_BUNDLE"); }
    PictureBundle(const PictureBundle&) = delete;
    PictureBundle& operator=(const PictureBundle&) = delete;
};

// The application's preferences of this test's home, opened before a fixture's leak check
// counts the live objects: QV_Toolbar writes them when it goes, and they stay for the life of
// the process.
class PreferencesOpened {
public:
    PreferencesOpened() { CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication); }
};

// A shown window of 400 by 300 at (100, 100) showing a QV_Toolbar with the delegate, and the
// commands that reach the window. The window goes first, then the toolbar, then the delegate.
class ToolbarWindow {
public:
    ToolbarWindow(std::unique_ptr<ListDelegate> delegate, OptionBits attributes,
                  const char* identifier = "test.qvtoolbar")
        : delegate_(std::move(delegate)), window_(windowtest::rect(100, 100, 400, 500)) {
        toolbar.SetDelegate(delegate_.get());
        CFStringRef name = qvplat::String::fromUTF8(identifier);
        EXPECT_EQ(toolbar.Initialize(name, attributes), noErr);
        CFRelease(name);
        EXPECT_EQ(toolbar.SetToWindow(window_), noErr);
        ShowHideWindowToolbar(window_, true, false);
        recorder_.install(GetWindowEventTarget(window_), "command", eventtest::CallNext::No,
                          eventNotHandledErr, {eventtest::kProcessCommand},
                          [this](EventHandlerCallRef, EventRef e) {
                              commands.push_back(eventtest::commandOf(e));
                          });
    }

    WindowRef window() const { return window_.get(); }
    ListDelegate& delegate() const { return *delegate_; }

private:
    std::unique_ptr<ListDelegate> delegate_;

public:
    QV_Toolbar toolbar;
    std::vector<UInt32> commands;

private:
    inputtest::ShownWindow window_;
    eventtest::EventRecorder recorder_;
};

}  // namespace qvtoolbartest
