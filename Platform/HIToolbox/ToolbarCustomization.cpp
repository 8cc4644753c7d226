#include "Platform/HIToolbox/ToolbarCustomization.h"

#include <algorithm>
#include <iterator>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/ControlDrawing.h"
#include "Platform/HIToolbox/Controls.h"
#include "Platform/HIToolbox/Dialogs.h"
#include "Platform/HIToolbox/MenuMetrics.h"
#include "Platform/HIToolbox/Menus.h"
#include "Platform/HIToolbox/StandardAlert.h"
#include "Platform/HIToolbox/StandardControls.h"
#include "Platform/HIToolbox/StandardToolbarItems.h"
#include "Platform/HIToolbox/Toolbar.h"
#include "Platform/HIToolbox/ToolbarDrawing.h"
#include "Platform/HIToolbox/ToolbarItem.h"
#include "Platform/HIToolbox/ToolbarLayout.h"
#include "Platform/HIToolbox/ToolbarView.h"
#include "Platform/HIToolbox/View.h"
#include "Platform/HIToolbox/Window.h"

namespace qvplat {
namespace {

constexpr SInt16 kMargin = 20;
constexpr SInt16 kTextHeight = 16;
constexpr SInt16 kGap = 8;
constexpr SInt16 kEntrySpacing = 4;
constexpr SInt16 kEntryPadding = 8;
constexpr SInt16 kButtonHeight = 20;
constexpr SInt16 kDoneWidth = 80;
constexpr SInt16 kSmallSizeWidth = 120;
constexpr SInt16 kShowWidth = 40;
constexpr SInt16 kDisplayModeWidth = 120;
constexpr SInt16 kMinimumWidth = 420;
constexpr SInt16 kMaximumWidth = 720;
// The commands of the small-size check box and the display-mode pop-up, answered by the sheet.
constexpr UInt32 kToggleSmallSizeCommand = 'tbss';
constexpr UInt32 kChooseDisplayModeCommand = 'tbdm';

// The pop-up's items in the order of the display modes they choose, from the first.
constexpr const char16_t* kDisplayModeNames[] = {u"Icon & Text", u"Icon Only", u"Text Only"};

// Room for the drawing at the normal size: the picture, the gap and the label.
constexpr CGFloat kEntryHeight = 32 + 2 + 14 + 2 * kEntryPadding;

Rect rect(CGFloat left, CGFloat top, CGFloat width, CGFloat height) {
    return Rect{static_cast<SInt16>(top), static_cast<SInt16>(left),
                static_cast<SInt16>(top + height), static_cast<SInt16>(left + width)};
}

bool holds(const View& view, HIPoint inRoot) {
    const HIPoint point = view.fromRoot(inRoot);
    const HIRect bounds = view.bounds();
    return point.x >= bounds.origin.x && point.y >= bounds.origin.y &&
           point.x < bounds.origin.x + bounds.size.width &&
           point.y < bounds.origin.y + bounds.size.height;
}

// The picture centred at the top of the entry, the label across its bottom.
void placeEntry(ToolbarItem& item, View& view, HIRect frame) {
    const ToolbarMetrics metrics = ToolbarMetrics::of(kHIToolbarDisplaySizeNormal);
    view.setFrame(frame);
    item.contentFrame = CGRectMake((frame.size.width - metrics.iconSize) / 2, kEntryPadding,
                                   metrics.iconSize, metrics.iconSize);
    item.labelFrame = CGRectMake(0, frame.size.height - kEntryPadding - metrics.labelHeight,
                                 frame.size.width, metrics.labelHeight);
    if (item.customView) {
        const HISize size = item.customView->frame().size;
        item.customView->setFrame(CGRectMake((frame.size.width - size.width) / 2, kEntryPadding,
                                             size.width, size.height));
    }
}

OSStatus addText(WindowRef sheet, const Rect& bounds, CFStringRef text) {
    ControlRef control = nullptr;
    return CreateStaticTextControl(sheet, &bounds, text, nullptr, &control);
}

OSStatus addText(WindowRef sheet, SInt16 top, SInt16 width, CFStringRef text) {
    return addText(sheet, rect(kMargin, top, width - 2 * kMargin, kTextHeight), text);
}

// The pop-up button that chooses the display mode, showing the toolbar's.
OSStatus addDisplayModePopup(WindowRef sheet, const Rect& bounds, HIToolbarDisplayMode mode,
                             ControlRef* outPopup) {
    MenuRef menu = nullptr;
    OSStatus status = CreateNewMenu(0, 0, &menu);
    if (status != noErr) return status;
    for (const char16_t* name : kDisplayModeNames) {
        AppendMenuItemTextWithCFString(menu, String::constant(name), 0, 0, nullptr);
    }
    status = CreatePopupButtonControl(sheet, &bounds, nullptr, kControlPopupButtonNoMenuID, false,
                                      0, 0, 0, outPopup);
    if (status != noErr) {
        ReleaseMenu(menu);
        return status;
    }
    SetControlData(*outPopup, kControlMenuPart, kControlPopupButtonOwnedMenuRefTag, sizeof menu,
                   &menu);
    SetControl32BitMaximum(*outPopup, static_cast<SInt32>(std::size(kDisplayModeNames)));
    SetControl32BitMinimum(*outPopup, 1);
    SetControl32BitValue(*outPopup, static_cast<SInt32>(mode));
    SetControlCommandID(*outPopup, kChooseDisplayModeCommand);
    return noErr;
}

}  // namespace

ToolbarCustomization::ToolbarCustomization(Toolbar& toolbar, Window& sheet)
    : toolbar_(toolbar), sheet_(&sheet) {}

ToolbarCustomization::~ToolbarCustomization() {
    Owned<CFTypeRef> keep = Owned<CFTypeRef>::retained(sheet_);
    RemoveEventHandler(handler_);
    HideSheetWindow(sheet_);
    DisposeWindow(sheet_);
}

OSStatus ToolbarCustomization::begin(Toolbar& toolbar, std::unique_ptr<ToolbarCustomization>& out) {
    Window* parent = toolbar.window();
    if (!parent) return paramErr;
    const Rect content = parent->contentBounds();
    const auto width = static_cast<SInt16>(
        std::clamp<int>(content.right - content.left, kMinimumWidth, kMaximumWidth));
    const Rect bounds{0, 0, 100, width};
    WindowRef window = nullptr;
    OSStatus status =
        CreateNewWindow(kSheetWindowClass, kWindowStandardHandlerAttribute, &bounds, &window);
    if (status != noErr) return status;
    std::unique_ptr<ToolbarCustomization> made(new ToolbarCustomization(toolbar, *window));
    if ((status = made->fill()) != noErr) return status;
    const EventTypeSpec commands{kEventClassCommand, kEventCommandProcess};
    InstallEventHandler(GetWindowEventTarget(window), handleCommand, 1, &commands, made.get(),
                        &made->handler_);
    if ((status = ShowSheetWindow(window, parent)) != noErr) return status;
    out = std::move(made);
    return noErr;
}

// The prompt, the palette's entries in rows, the default set, the check box and the Done button,
// from the top down; the sheet is as high as they need.
OSStatus ToolbarCustomization::fill() {
    WindowRef window = sheet_;
    const Rect bounds = sheet_->contentBounds();
    const auto width = static_cast<SInt16>(bounds.right - bounds.left);
    View& content = *sheet_->contentView();
    SInt16 top = kGap;
    OSStatus status =
        addText(window, top, width, CFSTR("Drag your favorite items into the toolbar…"));
    top = static_cast<SInt16>(top + kTextHeight + kGap);

    CGFloat left = kMargin;
    for (const Owned<CFStringRef>& identifier :
         toolbar_.askIdentifiers(kEventToolbarGetAllowedIdentifiers)) {
        Owned<HIToolbarItemRef> item = toolbar_.makeItem(identifier.get(), nullptr);
        if (!item) continue;
        ToolbarItem& sample = *item.get();
        View* view = makeToolbarItemView(sample);
        content.addSubview(*view);
        if (Owned<HIViewRef> custom = sample.makeCustomView()) {
            sample.customView = custom.get();
            custom.get()->setVisible(true);
            view->addSubview(*custom.release());
        }
        const CGFloat picture = sample.customView ? sample.customView->frame().size.width : 32;
        const CGFloat entryWidth =
            std::max<CGFloat>(picture, textWidth(paletteLabel(sample))) + 2 * kEntryPadding;
        if (left + entryWidth > width - kMargin && left > kMargin) {
            left = kMargin;
            top = static_cast<SInt16>(top + kEntryHeight + kEntrySpacing);
        }
        placeEntry(sample, *view, CGRectMake(left, top, entryWidth, kEntryHeight));
        left += entryWidth + kEntrySpacing;
        palette_.push_back(Entry{.item = std::move(item), .view = view});
    }
    top = static_cast<SInt16>(top + kEntryHeight + kGap);

    if (status == noErr) {
        status = addText(window, top, width, CFSTR("…or drag the default set into the toolbar."));
    }
    top = static_cast<SInt16>(top + kTextHeight + kGap);
    defaultSet_ = createStandardControl(
        ControlKind{kControlKindSignatureApple, kControlKindToolbarDefaultSet});
    defaultSet_->setFrame(CGRectMake(kMargin, top, width - 2 * kMargin, kEntryHeight));
    defaultSet_->setVisible(true);
    content.addSubview(*defaultSet_);
    const EventTypeSpec draw{kEventClassControl, kEventControlDraw};
    InstallEventHandler(GetControlEventTarget(defaultSet_), drawDefaultSetView, 1, &draw, this,
                        nullptr);
    for (const Owned<CFStringRef>& identifier :
         toolbar_.askIdentifiers(kEventToolbarGetDefaultIdentifiers)) {
        if (Owned<HIToolbarItemRef> item = toolbar_.makeItem(identifier.get(), nullptr)) {
            defaultItems_.push_back(std::move(item));
        }
    }
    top = static_cast<SInt16>(top + kEntryHeight + kGap);

    if (status == noErr) {
        status = addText(window, rect(kMargin, top + 2, kShowWidth, kTextHeight), CFSTR("Show"));
    }
    ControlRef popup = nullptr;
    if (status == noErr) {
        status = addDisplayModePopup(
            window, rect(kMargin + kShowWidth, top, kDisplayModeWidth, kButtonHeight),
            toolbar_.displayMode(), &popup);
    }
    displayMode_ = popup;
    const Rect boxBounds =
        rect(kMargin + kShowWidth + kDisplayModeWidth + kGap, top, kSmallSizeWidth, kButtonHeight);
    ControlRef box = nullptr;
    const bool small = toolbar_.displaySize() == kHIToolbarDisplaySizeSmall;
    if (status == noErr) {
        status = CreateCheckBoxControl(
            window, &boxBounds, CFSTR("Use Small Size"),
            small ? kControlCheckBoxCheckedValue : kControlCheckBoxUncheckedValue, true, &box);
    }
    if (status != noErr) return status;
    smallSize_ = box;
    SetControlCommandID(box, kToggleSmallSizeCommand);
    const Rect doneBounds = rect(width - kMargin - kDoneWidth, top, kDoneWidth, kButtonHeight);
    ControlRef done = nullptr;
    if ((status = CreatePushButtonControl(window, &doneBounds, CFSTR("Done"), &done)) != noErr) {
        return status;
    }
    SetControlCommandID(done, kHICommandOK);
    SetWindowDefaultButton(window, done);
    top = static_cast<SInt16>(top + kButtonHeight + kMargin);
    sheet_->setContentBounds(
        Rect{bounds.top, bounds.left, static_cast<SInt16>(bounds.top + top), bounds.right});
    return noErr;
}

OSStatus ToolbarCustomization::drawDefaultSetView(EventHandlerCallRef, EventRef event,
                                                  void* userData) {
    const auto* customization = static_cast<const ToolbarCustomization*>(userData);
    if (CGContextRef context = drawingContext(*event)) {
        drawDefaultSet(*customization->defaultSet_, customization->defaultItems_, context);
    }
    return noErr;
}

std::optional<CFStringRef> ToolbarCustomization::draggableAt(HIPoint inRoot) const {
    for (const Entry& entry : palette_) {
        if (holds(*entry.view, inRoot)) return entry.item.get()->identifier();
    }
    if (holds(*defaultSet_, inRoot)) return CFStringRef{nullptr};
    return std::nullopt;
}

void ToolbarCustomization::showDisplayLook() {
    SetControl32BitValue(displayMode_, static_cast<SInt32>(toolbar_.displayMode()));
    SetControl32BitValue(smallSize_, toolbar_.displaySize() == kHIToolbarDisplaySizeSmall
                                         ? kControlCheckBoxCheckedValue
                                         : kControlCheckBoxUncheckedValue);
}

OSStatus ToolbarCustomization::handleCommand(EventHandlerCallRef, EventRef event, void* userData) {
    auto* customization = static_cast<ToolbarCustomization*>(userData);
    switch (commandOf(event)) {
        case kHICommandOK:
            customization->toolbar_.endCustomization();
            return noErr;
        case kToggleSmallSizeCommand:
            customization->toolbar_.setDisplaySize(
                GetControl32BitValue(customization->smallSize_) == kControlCheckBoxCheckedValue
                    ? kHIToolbarDisplaySizeSmall
                    : kHIToolbarDisplaySizeNormal);
            return noErr;
        case kChooseDisplayModeCommand:
            customization->toolbar_.setDisplayMode(static_cast<HIToolbarDisplayMode>(
                GetControl32BitValue(customization->displayMode_)));
            return noErr;
        default:
            return eventNotHandledErr;
    }
}

OSStatus Toolbar::beginCustomization() {
    if (!(attributes_ & kHIToolbarIsConfigurable) || !window_) return eventNotHandledErr;
    if (customization_) return noErr;
    return ToolbarCustomization::begin(*this, customization_);
}

void Toolbar::endCustomization() { customization_.reset(); }

}  // namespace qvplat
