#include "Platform/HIToolbox/Menu.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "Platform/Events/ApplicationTarget.h"
#include "Platform/HIToolbox/MenuMetrics.h"

namespace qvplat {
namespace {

std::unordered_set<const Menu*>& liveMenus() {
    static auto* menus = new std::unordered_set<const Menu*>;
    return *menus;
}

}  // namespace

CFTypeID Menu::typeID() {
    static const CFTypeID id = registerDynamicType("Menu");
    return id;
}

Menu::Menu(MenuID id, MenuAttributes attributes)
    : Object(typeID()), id_(id), attributes_(attributes) {
    liveMenus().insert(this);
}

Menu::~Menu() { liveMenus().erase(this); }

Menu* Menu::create(MenuID id, MenuAttributes attributes) { return new Menu(id, attributes); }

Menu* Menu::live(MenuRef ref) { return liveMenus().contains(ref) ? ref : nullptr; }

Menu* Menu::duplicate() const {
    Menu* copy = create(id_, attributes_);
    copy->title_ = title_;
    copy->items_ = items_;
    copy->enabled_ = enabled_;
    copy->width_ = width_;
    copy->height_ = height_;
    return copy;
}

MenuItem* Menu::item(MenuItemIndex index) {
    return index >= 1 && index <= items_.size() ? &items_[index - 1] : nullptr;
}

const MenuItem* Menu::item(MenuItemIndex index) const {
    return const_cast<Menu*>(this)->item(index);
}

MenuItemIndex Menu::insert(MenuItem item, MenuItemIndex after) {
    std::size_t position = std::min<std::size_t>(after, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    return static_cast<MenuItemIndex>(position + 1);
}

void Menu::erase(MenuItemIndex first, ItemCount count) {
    if (first < 1 || first > items_.size()) return;
    auto begin = items_.begin() + (first - 1);
    auto end =
        begin + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, items_.end() - begin));
    items_.erase(begin, end);
}

bool Menu::reaches(const Menu& other) const {
    if (this == &other) return true;
    return std::any_of(items_.begin(), items_.end(), [&other](const MenuItem& each) {
        return each.submenu && each.submenu.get()->reaches(other);
    });
}

void Menu::measure() {
    int width = 0;
    int height = 0;
    for (const MenuItem& each : items_) {
        width = std::max<int>(width, itemWidth(each));
        height += itemHeight(each);
    }
    width_ = static_cast<SInt16>(width);
    height_ = static_cast<SInt16>(std::min(height, 0x7FFF));
}

EventTarget* Menu::parent() const { return &ApplicationTarget::the(); }

std::u16string Menu::description() const {
    char text[48];
    std::snprintf(text, sizeof text, "{id = %d, items = %zu}", id_, items_.size());
    std::u16string suffix(text, text + std::char_traits<char>::length(text));
    return Object::description() + suffix;
}

OSStatus missingMenuStatus(MenuRef ref) {
    if (ref) return menuInvalidErr;
    return paramErr;
}

MenuItemLookup findMenuItem(MenuRef menu, MenuItemIndex index) {
    Menu* record = Menu::live(menu);
    if (!record) return {nullptr, missingMenuStatus(menu)};
    MenuItem* item = record->item(index);
    return {item, item ? OSStatus{noErr} : OSStatus{menuItemNotFoundErr}};
}

}  // namespace qvplat

using qvplat::Menu;

OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu) {
    if (!outMenu) return paramErr;
    *outMenu = Menu::create(menuID, attributes);
    return noErr;
}

MenuRef NewMenu(MenuID menuID, ConstStr255Param title) {
    Menu* menu = Menu::create(menuID, 0);
    if (title) {
        qvplat::Owned<CFStringRef> text(
            CFStringCreateWithPascalString(nullptr, title, kCFStringEncodingMacJapanese));
        menu->setTitle(text.get());
    }
    return menu;
}

OSStatus RetainMenu(MenuRef menu) {
    Menu* record = Menu::live(menu);
    if (!record) return qvplat::missingMenuStatus(menu);
    record->retain();
    return noErr;
}

OSStatus ReleaseMenu(MenuRef menu) {
    Menu* record = Menu::live(menu);
    if (!record) return qvplat::missingMenuStatus(menu);
    record->release();
    return noErr;
}

void DisposeMenu(MenuRef menu) { ReleaseMenu(menu); }

ItemCount GetMenuRetainCount(MenuRef menu) {
    Menu* record = Menu::live(menu);
    return record ? static_cast<ItemCount>(record->retainCount()) : 0;
}

OSStatus DuplicateMenu(MenuRef source, MenuRef* outMenu) {
    Menu* record = Menu::live(source);
    if (!record || !outMenu) return paramErr;
    *outMenu = record->duplicate();
    return noErr;
}

MenuID GetMenuID(MenuRef menu) {
    Menu* record = Menu::live(menu);
    return record ? record->id() : MenuID{0};
}

void SetMenuID(MenuRef menu, MenuID menuID) {
    if (Menu* record = Menu::live(menu)) record->setID(menuID);
}

OSStatus GetMenuAttributes(MenuRef menu, MenuAttributes* outAttributes) {
    Menu* record = Menu::live(menu);
    if (!record || !outAttributes) return paramErr;
    *outAttributes = record->attributes();
    return noErr;
}

OSStatus SetMenuTitleWithCFString(MenuRef menu, CFStringRef title) {
    Menu* record = Menu::live(menu);
    if (!record) return paramErr;
    record->setTitle(title);
    return noErr;
}

OSStatus CopyMenuTitleAsCFString(MenuRef menu, CFStringRef* outTitle) {
    Menu* record = Menu::live(menu);
    if (!record || !outTitle) return paramErr;
    *outTitle = record->title() ? CFStringCreateCopy(nullptr, record->title())
                                : CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    return noErr;
}

EventTargetRef GetMenuEventTarget(MenuRef menu) { return Menu::live(menu); }

UInt16 CountMenuItems(MenuRef menu) {
    Menu* record = Menu::live(menu);
    return record ? record->count() : 0;
}

void CalcMenuSize(MenuRef menu) {
    if (Menu* record = Menu::live(menu)) record->measure();
}

SInt16 GetMenuWidth(MenuRef menu) {
    Menu* record = Menu::live(menu);
    return record ? record->width() : SInt16{0};
}

SInt16 GetMenuHeight(MenuRef menu) {
    Menu* record = Menu::live(menu);
    return record ? record->height() : SInt16{0};
}
