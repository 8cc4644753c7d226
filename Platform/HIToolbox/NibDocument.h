#pragma once
// What a nib file describes, as read: named windows with their views, menus with their items
// and menu bars, before any of them is made. Private to Platform/.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Platform/HIToolbox/HIToolbox.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/Menus.h"

namespace qvplat {

struct NibMenu;

// Texts are kept in UTF-8 as the file gives them. What the file leaves out stays unset, so the
// made object keeps its own default.
struct NibView {
    ControlKind kind{kControlKindSignatureApple, kControlKindHIView};
    ControlID id{0, 0};
    std::optional<std::string> title;
    std::optional<SInt32> value;
    std::optional<SInt32> minimum;
    std::optional<SInt32> maximum;
    HIRect frame{};
    MenuCommand command = 0;
    bool visible = true;
    bool enabled = true;
    // Edit texts and combo boxes.
    std::optional<std::string> text;
    bool password = false;
    bool singleLine = false;
    // A combo box's list.
    std::vector<std::string> entries;
    // A pop-up button's menu: a vector of at most one, since the menu is still incomplete here.
    std::vector<NibMenu> menu;
    // Scroll bars.
    std::optional<SInt32> viewSize;
    bool liveTracking = false;
    // Little arrows.
    std::optional<SInt32> increment;
    // Back to front: each is added in front of the ones before it.
    std::vector<NibView> subviews;
};

struct NibWindow {
    WindowClass windowClass = kDocumentWindowClass;
    WindowAttributes attributes = kWindowNoAttributes;
    // The content, in screen coordinates.
    Rect bounds{};
    std::optional<std::string> title;
    std::vector<NibView> views;
};

struct NibMenu;

struct NibMenuItem {
    std::string text;
    MenuCommand command = 0;
    CharParameter key = 0;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    // A vector of at most one, since the menu is still incomplete here.
    std::vector<NibMenu> submenu;
};

struct NibMenu {
    MenuID id = 0;
    std::string title;
    std::vector<NibMenuItem> items;
};

struct NibMenuBar {
    std::vector<NibMenu> menus;
};

using NibObject = std::variant<NibWindow, NibMenu, NibMenuBar>;

// The file's named objects; names are unique across kinds.
struct NibDocument {
    std::map<std::string, NibObject> objects;
};

}  // namespace qvplat
