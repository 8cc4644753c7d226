#pragma once
// The record behind WindowRef: a window of a class with attributes, its content bounds on the
// screen, its root view (content view and window buttons), title, properties, visibility,
// collapsed state, resize limits and what needs redrawing. Ordering and activation belong to
// the window server, which keeps the window list. Private to Platform/.

#include <memory>
#include <optional>
#include <vector>

#include "Platform/HIToolbox/HIObject.h"
#include "Platform/HIToolbox/MacWindows.h"
#include "Platform/HIToolbox/PropertyStore.h"

namespace qvplat {

class Drawer;
class Toolbar;
class View;

class Window : public HIObject {
public:
    // The window as a Window, or null for anything else.
    static Window* cast(const void* ref);
    // The window when it is a window not yet disposed of, which the window calls accept.
    static Window* live(WindowRef ref);
    static OSStatus create(WindowClass windowClass, WindowAttributes attributes,
                           const Rect& contentBounds, Window** outWindow);

    // With the standard window handler, input (WindowInput) and the requests to close, collapse
    // and zoom; without it the window's own handlers are all there is.
    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;
    // The standard window handler is kWindowStandardHandlerAttribute: installing it sets it.
    OSStatus installStandardHandler() override;
    bool hasStandardHandler() const { return attributes_ & kWindowStandardHandlerAttribute; }
    // The application.
    EventTarget* parent() const override;

    WindowClass windowClass() const { return class_; }
    WindowAttributes attributes() const { return attributes_; }
    void changeAttributes(WindowAttributes set, WindowAttributes clear);
    // Windows of these classes never become active themselves (floating, help, overlay).
    bool takesActivation() const;
    // The window server's layer: higher layers are in front of lower ones.
    int layer() const;

    // Geometry, in screen coordinates (WindowGeometry.cpp).
    Rect contentBounds() const { return content_; }
    Rect structureBounds() const;
    SInt16 titleBarHeight() const;
    OSStatus regionBounds(WindowRegionCode region, Rect& out) const;
    // Moves or sizes the content; sends the bounds-changing and bounds-changed events and lays
    // out the root view.
    void setContentBounds(const Rect& bounds, UInt32 changeAttributes = 0);
    void setStructureBounds(const Rect& bounds, UInt32 changeAttributes = 0);
    HISize minimumSize{0, 0};
    HISize maximumSize{32767, 32767};
    // The content bounds that zooming comes back to.
    Rect userState{};
    // A change under way by TransitionWindow, for the drawing to show how far it has come.
    struct Transition {
        WindowTransitionEffect effect;
        WindowTransitionAction action;
        float progress;
    };
    std::optional<Transition> transition;

    View& root() const { return *root_; }
    View* contentView() const { return contentView_; }

    // The toolbar SetWindowToolbar attached, null for none, and whether it shows between the
    // title bar and the content (WindowToolbar.cpp).
    Toolbar* toolbar() const { return toolbar_.get(); }
    void setToolbar(Toolbar* toolbar);
    bool isToolbarVisible() const { return toolbarVisible_; }
    // The content keeps its size and the structure's top stays: the bottom moves. The toolbar
    // remembers it.
    void showToolbar(bool show);
    // Lays the toolbar out across the window's width, the structure's top staying where it is
    // when the toolbar's height changes.
    void layOutToolbar();
    // The title bar and, while it shows, the toolbar: what lies above the content.
    SInt16 frameTopHeight() const;

    CFStringRef title() const { return title_.get(); }
    void setTitle(CFStringRef title);
    SRefCon refCon = nullptr;
    PropertyStore properties;

    // Visibility and collapsing (WindowVisibility.cpp); the window server orders and
    // activates.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool isCollapsed() const { return collapsed_; }
    void setCollapsed(bool collapsed);
    bool isActive() const { return active_; }
    // Only the window server calls this, when its choice of the active window changes.
    void setActive(bool active);

    // A sheet's or drawer's parent window, null for any other window.
    Window* parentWindow = nullptr;
    // A window of kDrawerWindowClass has one, no other window.
    Drawer* drawer() const { return drawer_.get(); }
    // Sheets and drawers on this window go where its bounds now put them (WindowAttachment.cpp).
    void moveAttachedWindows();
    // Where a shown sheet goes: at the top of the parent's content, centred on it.
    static Rect sheetBounds(const Window& sheet, const Window& parent);
    // Whether the drag manager takes drags over the window to its views itself.
    bool automaticDragTracking = false;
    // The buttons that Return (or Enter) and Escape (or Command-period) press.
    View* defaultButton = nullptr;
    View* cancelButton = nullptr;
    // What a standard sheet made by CreateStandardSheet keeps: whom it tells of its button,
    // and its own handler, which closes it.
    struct StandardSheet {
        EventTargetRef notifyTarget = nullptr;
        EventHandlerRef closer = nullptr;
    } standardSheet;
    // A view going away gives up the roles windows gave it, wherever it was embedded.
    static void forgetButton(const View& view);

    // What needs redrawing, in content coordinates, besides what the views record.
    const std::vector<Rect>& invalidRects() const { return invalid_; }
    void invalidate(const Rect& rect);
    void invalidateAll();
    void validate(const Rect& rect);
    bool needsDisplay() const;

    // Takes the window off the screen and out of the window list, drops its views and
    // sends kEventWindowClosed; the record lives while references remain.
    void dispose();
    bool isDisposed() const { return disposed_; }

    // Sends a window event about this window (the window as its direct object).
    OSStatus sendWindowEvent(Event& event);
    OSStatus sendWindowEvent(UInt32 kind);

protected:
    friend class HIObject;
    explicit Window(HIObjectClass& objectClass);
    ~Window() override;

private:
    void makeRootView();
    void addWindowButtons();
    void layOutRoot();
    void leaveScreen();
    OSStatus standardWindowHandling(Event& event);
    // Between the bounds the owner gave and the whole available screen.
    void zoom();
    OSStatus buttonBounds(WindowRegionCode region, Rect& out) const;
    // The close, collapse and zoom buttons it has.
    int widgetCount() const;
    OSStatus toolbarCommand(Event& event);
    void placeToolbar(bool show);
    OSStatus switchToolbarMode(Event& event);
    void releaseToolbar();

    WindowClass class_ = kDocumentWindowClass;
    WindowAttributes attributes_ = 0;
    Rect content_{};
    View* root_ = nullptr;
    View* contentView_ = nullptr;
    Owned<CFStringRef> title_;
    bool visible_ = false;
    bool collapsed_ = false;
    bool active_ = false;
    bool disposed_ = false;
    std::vector<Rect> invalid_;
    std::unique_ptr<Drawer> drawer_;
    Owned<HIToolbarRef> toolbar_;
    bool toolbarVisible_ = false;
};

}  // namespace qvplat
