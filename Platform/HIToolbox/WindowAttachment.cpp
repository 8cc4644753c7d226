// Sheets and drawers stay with their parent: whenever the parent's bounds change, a shown sheet
// goes back to the top of its content and a drawer that is out to its edge.

#include <vector>

#include "Platform/HIToolbox/Drawer.h"
#include "Platform/HIToolbox/WindowServerInterface.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {

Rect Window::sheetBounds(const Window& sheet, const Window& parent) {
    const Rect content = parent.contentBounds();
    const Rect own = sheet.contentBounds();
    const int width = own.right - own.left;
    const auto left =
        static_cast<SInt16>(content.left + (content.right - content.left - width) / 2);
    return Rect{content.top, left, static_cast<SInt16>(content.top + own.bottom - own.top),
                static_cast<SInt16>(left + width)};
}

void Window::moveAttachedWindows() {
    // Held and copied first: the bounds events of one may dispose of another.
    std::vector<Owned<WindowRef>> attached;
    for (Window* window : windowServer().windows()) {
        if (window->parentWindow == this) attached.push_back(Owned<WindowRef>::retained(window));
    }
    for (const Owned<WindowRef>& held : attached) {
        Window* window = held.get();
        if (window->isDisposed() || window->parentWindow != this) continue;
        if (window->drawer_) {
            if (window->drawer_->isOut()) {
                window->setContentBounds(window->drawer_->placed(window->content_));
            }
        } else {
            window->setContentBounds(sheetBounds(*window, *this));
        }
    }
}

}  // namespace qvplat
