#pragma once
// The record behind HIViewRef and ControlRef: a view of the tree with its frame, states,
// identity, values, data, properties, title, what needs drawing and its layout. The calls of
// each concept live in their own file (ViewTree, ViewGeometry, ViewStates, ...). Private to
// Platform/.

#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Platform/HIToolbox/HIObject.h"
#include "Platform/HIToolbox/PropertyStore.h"

namespace qvplat {

class View : public HIObject {
public:
    // The view as a View, or null for anything else (another HIObject, a freed-looking
    // pointer is not detected).
    static View* cast(const void* ref);

    OSStatus standardHandler(EventHandlerCallRef callRef, Event& event) override;
    // The superview, then the window, then the application.
    EventTarget* parent() const override;

    // Tree (ViewTree.cpp). Subviews are held front first.
    View* superview() const { return superview_; }
    const std::vector<View*>& subviews() const { return subviews_; }
    View& root();
    void addSubview(View& child);
    void removeFromSuperview();
    void moveInFront(View* sibling);
    void moveBehind(View* sibling);

    // The window hook: the window's root view is attached by the window, and every view
    // embedded under it learns the window from its superview.
    WindowRef window() const { return window_; }
    static void attachToWindow(View& root, WindowRef window, EventTarget* windowTarget);
    static void detachFromWindow(View& root);
    static View* rootOf(WindowRef window);
    // Every view alive now, in no order: a view held by no window is found only this way.
    static const std::unordered_set<View*>& live();

    // Geometry (ViewGeometry.cpp).
    const HIRect& frame() const { return frame_; }
    HIRect bounds() const;
    void setFrame(const HIRect& frame);
    void setBoundsOrigin(HIPoint origin);
    // How far past its bounds the view draws: a standard control's focus ring. What it marks
    // and what is drawn of it reach that far (within its superview's); hit testing keeps to
    // the bounds.
    CGFloat drawingOutset() const { return drawingOutset_; }
    void setDrawingOutset(CGFloat outset) { drawingOutset_ = outset; }
    // The bounds and the frame grown by the drawing outset.
    HIRect drawnBounds() const;
    HIRect drawnFrame() const;
    HIPoint toSuperview(HIPoint point) const;
    HIPoint fromSuperview(HIPoint point) const;
    HIPoint toRoot(HIPoint point) const;
    HIPoint fromRoot(HIPoint point) const;

    // States (ViewStates.cpp).
    bool isVisible() const;
    bool isEnabled() const;
    bool isActive() const;
    bool latentlyVisible() const { return visible_; }
    bool latentlyEnabled() const { return enabled_; }
    bool latentlyActive() const { return active_; }
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    void setActive(bool active);
    ControlPartCode hilite() const { return hilite_; }
    void setHilite(ControlPartCode part);

    HIViewFeatures features() const { return features_; }

    // Identity.
    ControlID id{};
    ControlKind kind{kControlKindSignatureApple, kControlKindHIView};
    // Sent as a command when the view is hit (ControlCommands.cpp); 0 for none.
    UInt32 commandID = 0;
    // Called while a part of the view is held (ControlActions.cpp); null for none.
    ControlActionUPP action = nullptr;

    // Values (ControlValues.cpp).
    SInt32 value() const { return value_; }
    SInt32 minimum() const { return minimum_; }
    SInt32 maximum() const { return maximum_; }
    SInt32 viewSize() const { return viewSize_; }
    void setValue(SInt32 value);
    void setMinimum(SInt32 minimum);
    void setMaximum(SInt32 maximum);
    void setViewSize(SInt32 viewSize);
    CFStringRef title() const { return title_.get(); }
    void setTitle(CFStringRef title);

    // The standard data store and the properties, by (part, tag) and (creator, tag).
    using Bytes = std::vector<unsigned char>;
    std::map<std::pair<ControlPartCode, OSType>, Bytes> data;
    PropertyStore properties;

    // What needs drawing (ViewInvalidation.cpp), in the view's coordinates.
    const std::vector<HIRect>& dirtyRects() const { return dirty_; }
    void setNeedsDisplay(const HIRect& rect);
    void clearNeedsDisplay(const HIRect& rect);
    void clearNeedsDisplay() { dirty_.clear(); }

    // Layout (ViewLayout.cpp).
    const HILayoutInfo& layout() const { return layout_; }
    void setLayout(const HILayoutInfo& layout);
    void applyLayout();

    // The keyboard focus of the tree, kept on its root (KeyboardFocus.cpp).
    View* focus = nullptr;
    ControlPartCode focusPart = kControlFocusNoPart;

    // Sends a control event about this view (the view as its direct object); `propagate`
    // lets it go on to the superviews.
    enum class Propagation { Stop, Up };
    OSStatus sendControlEvent(Event& event, Propagation propagation = Propagation::Stop);

protected:
    friend class HIObject;
    explicit View(HIObjectClass& objectClass);
    ~View() override;

private:
    void setWindow(WindowRef window, EventTarget* windowTarget);
    void initializeControl();
    void forgetFocusUnder();
    struct StateChange {
        bool View::*flag;
        bool (View::*effective)() const;
        UInt32 kindWhenOn;
        UInt32 kindWhenOff;
    };
    void changeState(const StateChange& change, bool value);

    HIViewFeatures features_ = 0;
    View* superview_ = nullptr;
    std::vector<View*> subviews_;
    WindowRef window_ = nullptr;
    EventTarget* windowTarget_ = nullptr;
    HIRect frame_{};
    HIPoint boundsOrigin_{};
    CGFloat drawingOutset_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    bool active_ = true;
    ControlPartCode hilite_ = kControlNoPart;
    SInt32 value_ = 0;
    SInt32 minimum_ = 0;
    SInt32 maximum_ = 0;
    SInt32 viewSize_ = 0;
    Owned<CFStringRef> title_;
    std::vector<HIRect> dirty_;
    HILayoutInfo layout_{};
};

}  // namespace qvplat
