#pragma once
// The record behind HIToolbarRef: the identifier, attributes, display mode and size, and the
// items in order, with the delegate's answers that fill them, the configuration saved in the
// application's preferences, the views that show it in a window and the customization sheet.
// Each concept's calls live in their own file (ToolbarConfiguration, ToolbarView,
// ToolbarCustomization, ...). Private to Platform/.

#include <memory>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/HIObject.h"
#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class ToolbarCustomization;
class ToolbarItem;
class View;
class Window;

class Toolbar : public HIObject {
public:
    // The toolbar as a Toolbar, or null for anything else.
    static Toolbar* cast(const void* ref);
    static OSStatus create(CFStringRef identifier, OptionBits attributes, Toolbar** outToolbar);
    // Every toolbar alive now, oldest first.
    static const std::vector<Toolbar*>& live();

    // Makes the standard items for their identifiers when the delegate makes none.
    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;

    CFStringRef identifier() const { return identifier_.get(); }
    OptionBits attributes() const { return attributes_; }
    void changeAttributes(OptionBits set, OptionBits clear);
    HIToolbarDisplayMode displayMode() const { return mode_; }
    HIToolbarDisplaySize displaySize() const { return size_; }
    // Each tells the toolbar of the change, shows it and saves the configuration.
    void setDisplayMode(HIToolbarDisplayMode mode);
    void setDisplaySize(HIToolbarDisplaySize size);

    // The items in order, made on first need from the saved configuration or the defaults.
    const std::vector<ToolbarItem*>& items();
    // Each change takes or gives up the toolbar's reference to the item, tells the toolbar
    // (kEventToolbarItemAdded, kEventToolbarItemRemoved), shows it and saves the configuration.
    // An index past the end appends; moving goes through removing and adding.
    void insert(ToolbarItem& item, CFIndex index);
    void remove(CFIndex index);
    void move(CFIndex from, CFIndex to);
    // Puts the item for the identifier at the index: the one already there when the toolbar
    // holds one that allows no duplicates, else a new one from the delegate.
    void insertIdentifier(CFStringRef identifier, CFIndex index);
    // Replaces the items with the default ones.
    void useDefaultItems();
    CFIndex indexOf(const ToolbarItem& item) const;

    // Asks the delegate (kEventToolbarCreateItemWithIdentifier) for a new item.
    Owned<HIToolbarItemRef> makeItem(CFStringRef identifier, CFTypeRef configData);
    // The delegate's default or allowed identifiers (kEventToolbarGetDefaultIdentifiers,
    // kEventToolbarGetAllowedIdentifiers).
    std::vector<Owned<CFStringRef>> askIdentifiers(UInt32 kind);

    // An item's label, picture or enabled state changed.
    void itemChanged(ToolbarItem& item);
    // An item's persistent data changed: saved again, unless the items are still being made.
    void itemDataChanged();

    // The configuration in the application's preferences (ToolbarConfiguration.cpp): written
    // with kHIToolbarAutoSavesConfig after every change; read when the items are first made.
    void save() const;
    bool restore();
    // Whether the toolbar showed in its window when it was last shown or hidden there, kept
    // with the configuration of a toolbar that saves it; false for any other.
    bool shown() const { return shown_; }
    void setShown(bool shown);

    // Showing in a window (ToolbarView.cpp). Attaching makes the toolbar's view in the window's
    // root, hidden, with a view for each item; detaching disposes of them.
    Window* window() const { return window_; }
    void attach(Window& window);
    void detach();
    // The toolbar's view, of kind 'tbar', and the button that opens the overflow menu, which
    // shows while some items do not fit.
    View* view() const { return view_; }
    View* overflowButton() const { return overflowButton_; }
    // Lays the items out across the width; answers the toolbar's height.
    SInt16 layOut(CGFloat width);
    SInt16 height() const { return height_; }
    // The items that did not fit, in order.
    std::vector<ToolbarItem*> overflowedItems() const;
    // Where an item dropped at a point of the toolbar's view goes.
    CFIndex dropIndex(HIPoint inView) const;
    // The shown item under a point of the toolbar's view.
    ToolbarItem* itemAt(HIPoint inView) const;

    // Asks the delegate (kEventToolbarCreateItemFromDrag) for a new item made from the drag.
    Owned<HIToolbarItemRef> makeItemFromDrag(DragRef drag);
    // The control drag events of a drag over the toolbar's view (ToolbarDrops.cpp).
    OSStatus answerDrag(Event& event);

    // The customization sheet while it is up (ToolbarCustomization.cpp).
    ToolbarCustomization* customization() const { return customization_.get(); }
    OSStatus beginCustomization();
    void endCustomization();

protected:
    friend class HIObject;
    explicit Toolbar(HIObjectClass& objectClass);
    ~Toolbar() override;

private:
    // An item's identifier and the data it is made with, if any.
    struct ItemToMake {
        Owned<CFStringRef> identifier;
        Owned<CFTypeRef> configData;
    };

    // Sends the delegate's question for an item; the item it answered, which the caller owns.
    Owned<HIToolbarItemRef> itemAnswered(Event& event);
    void load();
    void setItems(const std::vector<ItemToMake>& items);
    void notify(UInt32 kind, ToolbarItem* item, CFIndex index);
    // After a change of the items, the mode or the size.
    void changed();
    void makeItemView(ToolbarItem& item);
    void disposeItemView(ToolbarItem& item);
    void relayOut();

    Owned<CFStringRef> identifier_;
    OptionBits attributes_ = 0;
    HIToolbarDisplayMode mode_ = kHIToolbarDisplayModeIconAndLabel;
    HIToolbarDisplaySize size_ = kHIToolbarDisplaySizeNormal;
    std::vector<ToolbarItem*> items_;  // one reference each
    bool shown_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    Window* window_ = nullptr;
    View* view_ = nullptr;
    View* overflowButton_ = nullptr;
    SInt16 height_ = 0;
    std::unique_ptr<ToolbarCustomization> customization_;
    // The item the delegate made for the drag over the toolbar, for its drop.
    Owned<HIToolbarItemRef> dragItem_;
};

}  // namespace qvplat
