#pragma once
// The record behind MenuRef: ID, attributes, title, items, measured size and enabled state,
// counted like every platform object and an event target whose parent is the application.
// Private to Platform/.

#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/Events/EventTarget.h"
#include "Platform/HIToolbox/MenuItem.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

class Menu final : public Object, public EventTarget {
public:
    static CFTypeID typeID();

    static Menu* create(MenuID id, MenuAttributes attributes);
    // The menu behind `ref` while it lives; null for null or for a menu already destroyed,
    // so calls given a stale reference fail instead of reaching freed memory.
    static Menu* live(MenuRef ref);
    Menu* duplicate() const;

    MenuID id() const { return id_; }
    void setID(MenuID id) { id_ = id; }
    MenuAttributes attributes() const { return attributes_; }
    CFStringRef title() const { return title_.get(); }
    void setTitle(CFStringRef title) { title_ = Owned<CFStringRef>::retained(title); }

    // Item 0 is the whole menu.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    UInt16 count() const { return static_cast<UInt16>(items_.size()); }
    // Items count from 1; null for an index outside 1 to count().
    MenuItem* item(MenuItemIndex index);
    const MenuItem* item(MenuItemIndex index) const;
    // Inserts after item `after` (clamped to the count); answers the new item's index.
    MenuItemIndex insert(MenuItem item, MenuItemIndex after);
    // Removes up to `count` items from `first`.
    void erase(MenuItemIndex first, ItemCount count);

    // True when `other` is this menu or a submenu reached from it at any depth.
    bool reaches(const Menu& other) const;

    void measure();
    SInt16 width() const { return width_; }
    SInt16 height() const { return height_; }

    bool enablingInvalid() const { return enablingInvalid_; }
    void setEnablingInvalid(bool invalid) { enablingInvalid_ = invalid; }

    EventTarget* parent() const override;
    std::u16string description() const override;

private:
    Menu(MenuID id, MenuAttributes attributes);
    ~Menu() override;

    MenuID id_;
    MenuAttributes attributes_;
    Owned<CFStringRef> title_;
    std::vector<MenuItem> items_;
    bool enabled_ = true;
    bool enablingInvalid_ = false;
    SInt16 width_ = 0;
    SInt16 height_ = 0;
};

// Why `ref` is no live menu: paramErr for null, menuInvalidErr for a destroyed menu.
OSStatus missingMenuStatus(MenuRef ref);

// An item of a live menu, or null with the reason: paramErr for a null menu, menuInvalidErr
// for a destroyed one, menuItemNotFoundErr for an index outside the items.
struct MenuItemLookup {
    MenuItem* item;
    OSStatus status;
};
MenuItemLookup findMenuItem(MenuRef menu, MenuItemIndex index);

}  // namespace qvplat
