// A toolbar in a window: its view under the window's root, a view for each item with the
// item's own view inside it, the overflow button, and the layout across the window's width.

#include "Platform/HIToolbox/ToolbarView.h"

#include <limits>

#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/MenuMetrics.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/StandardToolbarItems.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarDrawing.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/ToolbarLayout.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

constexpr CGFloat kSeparatorWidth = 12;

const CFStringRef kItemViewClassID = CFSTR("com.apple.hitoolbaritemview");
const CFStringRef kToolbarViewClassID = CFSTR("com.apple.hitoolbarview");
const CFStringRef kOverflowButtonClassID = CFSTR("com.apple.hitoolbaroverflowbutton");

// The instance data of an item's view.
struct ItemView {
    View* view;
    ToolbarItem* item = nullptr;
};

bool takesPresses(const ToolbarItem& item) {
    return item.isEnabled() && !item.isSeparator() && !isToolbarSpace(item) &&
           !isFlexibleToolbarSpace(item);
}

OSStatus handleItemView(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        HIObjectRef instance = nullptr;
        event->parameters().get(kEventParamHIObjectInstance, typeHIObjectRef, nullptr,
                                sizeof instance, nullptr, &instance);
        void* data = new ItemView{.view = View::cast(instance)};
        event->parameters().set(kEventParamHIObjectInstance, typeVoidPtr, sizeof data, &data);
        return noErr;
    }
    auto* itemView = static_cast<ItemView*>(userData);
    if (event->is(kEventClassHIObject, kEventHIObjectDestruct)) {
        delete itemView;
        return noErr;
    }
    ToolbarItem* item = itemView->item;
    if (!item) return eventNotHandledErr;
    if (event->is(kEventClassControl, kEventControlHitTest)) {
        const bool pressed = takesPresses(*item) && clickableAt(*itemView->view, *event);
        answerPart(*event, pressed ? kToolbarItemPart : ControlPartCode{kControlNoPart});
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlHit)) {
        item->performAction();
        return noErr;
    }
    if (event->is(kEventClassControl, kEventControlDraw)) {
        if (CGContextRef context = drawingContext(*event)) {
            drawToolbarItem(*item, *itemView->view, context);
        }
        return noErr;
    }
    return eventNotHandledErr;
}

// The toolbar's band and its overflow button: views whose class only draws them.
template <void (*draw)(const View&, CGContextRef)>
OSStatus handleDrawnView(EventHandlerCallRef, EventRef event, void* userData) {
    if (event->is(kEventClassHIObject, kEventHIObjectConstruct)) {
        return answerConstructWithView(*event);
    }
    if (event->is(kEventClassControl, kEventControlDraw)) {
        if (CGContextRef context = drawingContext(*event)) {
            draw(*static_cast<View*>(userData), context);
        }
        return noErr;
    }
    return eventNotHandledErr;
}

template <void (*draw)(const View&, CGContextRef)>
CFStringRef drawnViewClassID(CFStringRef id) {
    return registerStandardClass(
        id, handleDrawnView<draw>,
        {{kEventClassHIObject, kEventHIObjectConstruct}, {kEventClassControl, kEventControlDraw}});
}

// The band also hears of drags over it and its items, for its toolbar.
OSStatus handleBand(EventHandlerCallRef callRef, EventRef event, void* userData) {
    if (event->eventClass() != kEventClassControl || event->kind() == kEventControlDraw) {
        return handleDrawnView<drawToolbarBand>(callRef, event, userData);
    }
    Window* window = Window::cast(static_cast<View*>(userData)->window());
    Toolbar* toolbar = window ? window->toolbar() : nullptr;
    return toolbar ? toolbar->answerDrag(*event) : OSStatus{eventNotHandledErr};
}

CFStringRef bandClassID() {
    static CFStringRef id = registerStandardClass(kToolbarViewClassID, handleBand,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassControl, kEventControlDraw},
                                                   {kEventClassControl, kEventControlDragEnter},
                                                   {kEventClassControl, kEventControlDragWithin},
                                                   {kEventClassControl, kEventControlDragLeave},
                                                   {kEventClassControl, kEventControlDragReceive}});
    return id;
}

CFStringRef itemViewClassID() {
    static CFStringRef id = registerStandardClass(kItemViewClassID, handleItemView,
                                                  {{kEventClassHIObject, kEventHIObjectConstruct},
                                                   {kEventClassHIObject, kEventHIObjectDestruct},
                                                   {kEventClassControl, kEventControlHitTest},
                                                   {kEventClassControl, kEventControlHit},
                                                   {kEventClassControl, kEventControlDraw}});
    return id;
}

View* makeView(CFStringRef classID, OSType kind) {
    HIObjectRef object = nullptr;
    if (HIObjectCreate(classID, nullptr, &object) != noErr) return nullptr;
    View* view = View::cast(object);
    view->kind = ControlKind{kControlKindSignatureApple, kind};
    return view;
}

// What the view says it needs, as the layout measures it; the size it came with when it says
// nothing.
ToolbarItemNeeds viewNeeds(View& view, HISize natural) {
    Owned<EventRef> event(Event::create(kEventClassControl, kEventControlGetSizeConstraints,
                                        GetCurrentEventTime(), 0));
    HISize minimum = natural;
    HISize maximum = minimum;
    if (view.sendControlEvent(*event.get()) == noErr) {
        const EventParameters& parameters = event.get()->parameters();
        parameters.get(kEventParamMinimumSize, typeHISize, nullptr, sizeof minimum, nullptr,
                       &minimum);
        parameters.get(kEventParamMaximumSize, typeHISize, nullptr, sizeof maximum, nullptr,
                       &maximum);
    }
    return ToolbarItemNeeds{.minimum = minimum, .maximum = maximum, .labelWidth = 0};
}

ToolbarItemNeeds needsOf(ToolbarItem& item, HIToolbarDisplayMode mode, const ToolbarMetrics& m) {
    ToolbarItemNeeds needs{
        .minimum = {m.iconSize, m.iconSize}, .maximum = {m.iconSize, m.iconSize}, .labelWidth = 0};
    if (item.customView && mode != kHIToolbarDisplayModeLabelOnly) {
        needs = viewNeeds(*item.customView, item.customViewSize);
    } else if (item.isSeparator()) {
        needs.minimum.width = needs.maximum.width = kSeparatorWidth;
    } else if (isFlexibleToolbarSpace(item)) {
        needs.maximum.width = std::numeric_limits<CGFloat>::max();
    }
    needs.labelWidth = textWidth(item.label());
    return needs;
}

}  // namespace

View* makeToolbarItemView(ToolbarItem& item) {
    View* view = makeView(itemViewClassID(), kControlKindToolbarItemView);
    if (!view) return nullptr;
    static_cast<ItemView*>(HIObjectDynamicCast(view, kItemViewClassID))->item = &item;
    view->setEnabled(item.isEnabled());
    view->setVisible(true);
    return view;
}

ToolbarItem* toolbarItemOf(const View& view) {
    auto* itemView =
        static_cast<ItemView*>(HIObjectDynamicCast(const_cast<View*>(&view), kItemViewClassID));
    return itemView ? itemView->item : nullptr;
}

void Toolbar::attach(Window& window) {
    load();
    window_ = &window;
    static CFStringRef overflowID = drawnViewClassID<drawOverflowButton>(kOverflowButtonClassID);
    view_ = makeView(bandClassID(), kControlKindToolbar);
    window.root().addSubview(*view_);
    overflowButton_ = makeView(overflowID, kControlKindToolbarOverflowButton);
    view_->addSubview(*overflowButton_);
    for (ToolbarItem* item : items_) makeItemView(*item);
}

void Toolbar::detach() {
    if (!view_) return;
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(this);
    endCustomization();
    for (ToolbarItem* item : items_) {
        item->view = nullptr;
        item->customView = nullptr;
        item->overflowed = false;
    }
    View* view = view_;
    view_ = nullptr;
    overflowButton_ = nullptr;
    window_ = nullptr;
    height_ = 0;
    view->removeFromSuperview();
    view->release();
}

void Toolbar::makeItemView(ToolbarItem& item) {
    item.view = makeToolbarItemView(item);
    view_->addSubview(*item.view);
    if (Owned<HIViewRef> custom = item.makeCustomView()) {
        item.customView = custom.get();
        item.customViewSize = custom.get()->frame().size;
        item.view->addSubview(*custom.release());
    }
}

void Toolbar::disposeItemView(ToolbarItem& item) {
    View* view = item.view;
    item.view = nullptr;
    item.customView = nullptr;
    view->removeFromSuperview();
    view->release();
}

void Toolbar::relayOut() {
    if (window_) window_->layOutToolbar();
}

SInt16 Toolbar::layOut(CGFloat width) {
    if (!view_) return 0;
    const ToolbarMetrics metrics = ToolbarMetrics::of(size_);
    std::vector<ToolbarItemNeeds> needs;
    for (ToolbarItem* item : items()) needs.push_back(needsOf(*item, mode_, metrics));
    const ToolbarPlacement placement = placeToolbarItems(needs, width, mode_, size_);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        ToolbarItem& item = *items_[i];
        const ToolbarItemPlace& place = placement.items[i];
        item.overflowed = place.overflowed;
        item.contentFrame = place.content;
        item.labelFrame = place.label;
        item.view->setFrame(place.frame);
        item.view->setVisible(!place.overflowed);
        // The picture and label move with the mode and size, which may leave the frame as it
        // was.
        item.view->setNeedsDisplay(item.view->bounds());
        if (item.customView) {
            item.customView->setFrame(place.content);
            item.customView->setVisible(mode_ != kHIToolbarDisplayModeLabelOnly);
        }
    }
    overflowButton_->setVisible(placement.overflowButton.has_value());
    if (placement.overflowButton) overflowButton_->setFrame(*placement.overflowButton);
    height_ = static_cast<SInt16>(placement.height);
    return height_;
}

std::vector<ToolbarItem*> Toolbar::overflowedItems() const {
    std::vector<ToolbarItem*> overflowed;
    for (ToolbarItem* item : items_) {
        if (item->overflowed) overflowed.push_back(item);
    }
    return overflowed;
}

ToolbarItem* Toolbar::itemAt(HIPoint inView) const {
    for (ToolbarItem* item : items_) {
        if (!item->view || item->overflowed) continue;
        const HIRect& frame = item->view->frame();
        if (inView.x >= frame.origin.x && inView.x < frame.origin.x + frame.size.width &&
            inView.y >= frame.origin.y && inView.y < frame.origin.y + frame.size.height) {
            return item;
        }
    }
    return nullptr;
}

// Before the first shown item whose middle lies right of the point; after the shown ones.
CFIndex Toolbar::dropIndex(HIPoint inView) const {
    CFIndex index = 0;
    for (ToolbarItem* item : items_) {
        if (!item->view || item->overflowed) break;
        const HIRect& frame = item->view->frame();
        if (inView.x < frame.origin.x + frame.size.width / 2) break;
        ++index;
    }
    return index;
}

}  // namespace qvplat
