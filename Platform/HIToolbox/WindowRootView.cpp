// The views every window holds: the root over the whole structure, the content view below
// the title bar, the close, minimize and zoom buttons at the left of the title bar and the
// toolbar button at its right.

#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/TitleBarLayout.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

const ControlID kHIViewWindowContentID = {kEventClassWindow, 1};

namespace qvplat {
namespace {

View* makeView(const ControlID& id, OSType kind, CFStringRef classID = kHIViewClassID) {
    HIObjectRef object = nullptr;
    if (HIObjectCreate(classID, nullptr, &object) != noErr) return nullptr;
    View* view = View::cast(object);
    view->id = id;
    view->kind = ControlKind{kControlKindSignatureApple, kind};
    view->setVisible(true);
    return view;
}

HIRect sizeOf(const Rect& rect) {
    return CGRectMake(0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

void Window::makeRootView() {
    root_ = makeView(ControlID{0, 0}, kControlKindHIView);
    root_->setFrame(sizeOf(structureBounds()));
    root_->setActive(false);
    View::attachToWindow(*root_, this, this);
    contentView_ = makeView(kHIViewWindowContentID, kControlKindHIView);
    root_->addSubview(*contentView_);
    if (titleBarHeight() > 0) addWindowButtons();
    layOutRoot();
    root_->clearNeedsDisplay();
}

void Window::addWindowButtons() {
    struct Button {
        WindowAttributes attributes;
        SInt32 id;
    };
    const Button buttons[] = {
        {kWindowCloseBoxAttribute, kWindowCloseButtonID},
        {kWindowCollapseBoxAttribute, kWindowCollapseButtonID},
        {kWindowFullZoomAttribute, kWindowZoomButtonID},
    };
    int place = 0;
    for (const Button& button : buttons) {
        if (!(attributes_ & button.attributes)) continue;
        View* view = makeView(ControlID{kEventClassWindow, button.id}, kControlKindWindowButton,
                              windowButtonClassID());
        view->setFrame(titleBarWidgetFrame(place++, titleBarHeight()));
        root_->addSubview(*view);
    }
    if (attributes_ & kWindowToolbarButtonAttribute) {
        root_->addSubview(*makeView(ControlID{kEventClassWindow, kWindowToolbarButtonID},
                                    kControlKindWindowButton, windowButtonClassID()));
    }
}

void Window::layOutRoot() {
    if (!root_) return;
    layOutToolbar();
    const Rect structure = structureBounds();
    root_->setFrame(sizeOf(structure));
    HIRect content = sizeOf(content_);
    content.origin.y = frameTopHeight();
    contentView_->setFrame(content);
    for (View* child : root_->subviews()) {
        if (child->kind.kind != kControlKindWindowButton ||
            child->id.id != kWindowToolbarButtonID) {
            continue;
        }
        child->setFrame(
            titleBarToolbarButtonFrame(structure.right - structure.left, titleBarHeight()));
    }
}

}  // namespace qvplat
