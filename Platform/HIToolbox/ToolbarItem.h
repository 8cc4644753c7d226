#pragma once
// The record behind HIToolbarItemRef: an item's identifier, attributes, label, help texts,
// command, icon or image and enabled state, and, while its toolbar shows in a window, its view
// there with what the drawing shows in it. Private to Platform/.
//
// The drawing reads an item shown in a window from here: its view (frame, visibility, and its
// highlight while it is pressed), where its picture and label go in that view, and the
// toolbar's display mode and size; a custom view inside it draws itself.

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/HIObject.h"
#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class Toolbar;
class View;

class ToolbarItem : public HIObject {
public:
    // The item as a ToolbarItem, or null for anything else.
    static ToolbarItem* cast(const void* ref);
    // An item of the class, initialized with the identifier and attributes as
    // HIToolbarItemCreate gives them.
    static OSStatus create(CFStringRef classID, CFStringRef identifier, OptionBits attributes,
                           ToolbarItem** outItem);

    // Reads the identifier and attributes of the initialization event; sends the item's
    // command for kEventToolbarItemPerformAction.
    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

    CFStringRef identifier() const { return identifier_.get(); }
    OptionBits attributes() const { return attributes_; }
    void changeAttributes(OptionBits set, OptionBits clear);
    bool isSeparator() const { return attributes_ & kHIToolbarItemIsSeparator; }

    // Each change is told to the item (kEventClassToolbarItem) and lays its toolbar out again.
    CFStringRef label() const { return label_.get(); }
    void setLabel(CFStringRef label);
    CFStringRef helpText() const { return helpText_.get(); }
    CFStringRef longHelpText() const { return longHelpText_.get(); }
    void setHelpText(CFStringRef shortText, CFStringRef longText);
    MenuCommand command() const { return command_; }
    void setCommand(MenuCommand command);
    IconRef icon() const { return icon_.get(); }
    CGImageRef image() const { return image_.get(); }
    void setIcon(IconRef icon);
    void setImage(CGImageRef image);
    bool isEnabled() const { return !(attributes_ & kHIToolbarItemDisabled); }
    void setEnabled(bool enabled);

    // Set by the toolbar that holds the item.
    Toolbar* toolbar = nullptr;

    // Sends kEventToolbarItemPerformAction, as choosing the item does.
    OSStatus performAction();
    // Asks the item for its own view (kEventToolbarItemCreateCustomView); null when it has none.
    Owned<HIViewRef> makeCustomView();

    // While the toolbar shows in a window (ToolbarView.cpp): the item's view, of kind 'tbiv',
    // in the toolbar's view; the item's own view inside it, if any; where the picture (or the
    // custom view) and the label go in the item's view; and whether the item did not fit and
    // is in the overflow menu instead.
    View* view = nullptr;
    View* customView = nullptr;
    // The size the item's own view came with: what it needs when it states no limits, since
    // the layout sets its frame.
    HISize customViewSize{};
    HIRect contentFrame{};
    HIRect labelFrame{};
    bool overflowed = false;

protected:
    friend class HIObject;
    explicit ToolbarItem(HIObjectClass& objectClass);
    ~ToolbarItem() override;

private:
    void changed(UInt32 kind);
    OSStatus sendCommand();

    Owned<CFStringRef> identifier_;
    OptionBits attributes_ = 0;
    Owned<CFStringRef> label_;
    Owned<CFStringRef> helpText_;
    Owned<CFStringRef> longHelpText_;
    MenuCommand command_ = 0;
    Owned<IconRef> icon_;
    Owned<CGImageRef> image_;
};

}  // namespace qvplat
