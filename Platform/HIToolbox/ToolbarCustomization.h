#pragma once
// The sheet in which a person arranges a configurable toolbar: a palette with one entry for
// each allowed item and, below it, the default set, which the window server lets a person drag
// into the toolbar (ToolbarInput); a pop-up button for the display mode and a check box for the
// small size; and the Done button, or Return, which ends it. While the sheet is up the toolbar's
// own items are dragged within the toolbar to move them and out of it to remove them. Every change
// is the toolbar's own (and so saved as it is made). Private to Platform/.

#include <memory>
#include <optional>
#include <vector>

#include "Platform/CoreFoundation/Runtime.h"
#include "Platform/HIToolbox/HIToolbar.h"

namespace qvplat {

class Toolbar;
class ToolbarItem;
class View;
class Window;

class ToolbarCustomization {
public:
    // Makes the sheet and shows it on the toolbar's window.
    static OSStatus begin(Toolbar& toolbar, std::unique_ptr<ToolbarCustomization>& out);
    // Hides the sheet and disposes of it.
    ~ToolbarCustomization();
    ToolbarCustomization(const ToolbarCustomization&) = delete;
    ToolbarCustomization& operator=(const ToolbarCustomization&) = delete;

    Toolbar& toolbar() const { return toolbar_; }
    Window& sheet() const { return *sheet_; }

    // One entry of the palette: an item made for its identifier, shown by a view of kind
    // 'tbiv' in the sheet's content.
    struct Entry {
        Owned<HIToolbarItemRef> item;
        View* view;
    };
    const std::vector<Entry>& palette() const { return palette_; }
    // The default set, shown below the palette as one entry of kind 'tbds' holding the default
    // items.
    View* defaultSetView() const { return defaultSet_; }
    const std::vector<Owned<HIToolbarItemRef>>& defaultItems() const { return defaultItems_; }

    // What lies under a point of the sheet's root view: a palette entry's identifier, or null
    // for the default set; nothing when it is neither.
    std::optional<CFStringRef> draggableAt(HIPoint inRoot) const;

    // Shows the toolbar's display mode and size in the pop-up and the check box, however they
    // were changed.
    void showDisplayLook();

private:
    ToolbarCustomization(Toolbar& toolbar, Window& sheet);
    OSStatus fill();
    static OSStatus handleCommand(EventHandlerCallRef callRef, EventRef event, void* userData);
    static OSStatus drawDefaultSetView(EventHandlerCallRef callRef, EventRef event, void* userData);

    Toolbar& toolbar_;
    Window* sheet_;
    std::vector<Entry> palette_;
    View* defaultSet_ = nullptr;
    std::vector<Owned<HIToolbarItemRef>> defaultItems_;
    View* smallSize_ = nullptr;
    View* displayMode_ = nullptr;
    EventHandlerRef handler_ = nullptr;
};

inline constexpr OSType kControlKindToolbarDefaultSet = 'tbds';

}  // namespace qvplat
