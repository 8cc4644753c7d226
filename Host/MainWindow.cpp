/*
 * Builds a fixed-size window from a browser pane of tool buttons, a content pane and a status
 * band, and keeps them arranged. The active tool's view is lent to the content pane: it is added
 * and removed here but not disposed of. Placing a view and showing or hiding the browser both go
 * through layOut, which derives the frames from browserVisible_ and placed_, so those are set
 * before it is called. Toolbar, title, status text and indicators are changed independently of
 * that layout.
 */
#include "Host/MainWindow.h"

#include "Host/HostText.h"
#include "Platform/HIToolbox/Controls.h"

namespace {

constexpr SInt16 kLeft = 60;
constexpr SInt16 kTop = 90;
constexpr SInt16 kWidth = 820;
constexpr SInt16 kHeight = 560;
constexpr SInt16 kBrowserWidth = 168;
constexpr SInt16 kStatusHeight = 24;
// The phone's indicators, right of the status text and left of the busy indicator, each as
// wide as its label with a gap after it.
constexpr SInt16 kChargingWidth = 70;
constexpr SInt16 kCommingWidth = 110;
constexpr SInt16 kIndicatorGap = 10;
// 820 - 40 - 70 = 710, and the next line gives 710 - 10 - 110 = 590. The 40 keeps the label, which
// ends at 780, clear of the arrows starting at 790.
constexpr SInt16 kChargingLeft = kWidth - 40 - kChargingWidth;
constexpr SInt16 kIndicatorsLeft = kChargingLeft - kIndicatorGap - kCommingWidth;
constexpr SInt16 kButtonHeight = 24;
constexpr SInt16 kButtonGap = 8;
// A bullet before the title, as documents with unsaved changes show.
constexpr const char* kModifiedMark = "\u2022 ";

CFStringRef utf8(const char* text) {
    return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// Takes edges and gives origin and size: left 168 and right 820 become x 168 and width 652.
HIRect rectOf(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
    return HIRect{{static_cast<CGFloat>(left), static_cast<CGFloat>(top)},
                  {static_cast<CGFloat>(right - left), static_cast<CGFloat>(bottom - top)}};
}

// A label of the status line, hidden until its flag is set.
HIViewRef makeIndicator(WindowRef window, SInt16 left, SInt16 width, CFStringRef key,
                        const char* label) {
    // A Rect lists top, left, bottom, right. The band runs from 536 to 560, so the label stands
    // from 540 to 556.
    const Rect bounds{kHeight - kStatusHeight + 4, left, kHeight - 4,
                      static_cast<SInt16>(left + width)};
    CFStringRef text = copyHostText(key, label);
    ControlRef indicator = nullptr;
    CreateStaticTextControl(window, &bounds, text, nullptr, &indicator);
    CFRelease(text);
    HIViewSetVisible(indicator, false);
    return indicator;
}

}  // namespace

MainWindow::MainWindow() {
    const Rect bounds{kTop, kLeft, kTop + kHeight, kLeft + kWidth};
    CreateNewWindow(kDocumentWindowClass,
                    kWindowCloseBoxAttribute | kWindowCollapseBoxAttribute |
                        kWindowToolbarButtonAttribute | kWindowStandardHandlerAttribute |
                        kWindowCompositingAttribute,
                    &bounds, &window_);
    const Rect browser{0, 0, kHeight - kStatusHeight, kBrowserWidth};
    CreateUserPaneControl(window_, &browser, 0, &browser_);
    const Rect pane{0, kBrowserWidth, kHeight - kStatusHeight, kWidth};
    CreateUserPaneControl(window_, &pane, 0, &contentPane_);
    browserBackground_ = std::make_unique<PaneBackground>(browser_, PaneBackground::Edge::right);
    // Made before the status line's views, so that they are drawn over it.
    const Rect band{kHeight - kStatusHeight, 0, kHeight, kWidth};
    CreateUserPaneControl(window_, &band, 0, &statusBand_);
    statusBackground_ = std::make_unique<PaneBackground>(statusBand_, PaneBackground::Edge::top);
    const Rect status{kHeight - kStatusHeight + 4, 10, kHeight - 4, kIndicatorsLeft - 8};
    CreateStaticTextControl(window_, &status, nullptr, nullptr, &statusLine_);
    comming_ = makeIndicator(window_, kIndicatorsLeft, kCommingWidth, CFSTR("StatusComming"),
                             "Communicating");
    charging_ = makeIndicator(window_, kChargingLeft, kChargingWidth, CFSTR("StatusCharging"),
                              "Charging");
    const Rect arrows{kHeight - kStatusHeight + 2, kWidth - 30, kHeight - 2, kWidth - 10};
    arrows_ = std::make_unique<ChasingArrows>(window_, arrows);
    CFStringRef title = utf8("QVHost");
    SetWindowTitleWithCFString(window_, title);
    CFRelease(title);
}

MainWindow::~MainWindow() {
    // The placed view is the tool's, so it is taken out before the window is disposed of together
    // with the views in it.
    if (placed_) removeContentView(placed_);
    // Reset by hand because members are destroyed only after this body, when the window and panes
    // they were made for would be gone.
    arrows_.reset();
    browserBackground_.reset();
    statusBackground_.reset();
    SetWindowToolbar(window_, nullptr);
    DisposeWindow(window_);
}

void MainWindow::show() { ShowWindow(window_); }

void MainWindow::setTools(const std::vector<CFStringRef>& labels) {
    for (HIViewRef button : buttons_) DisposeControl(button);
    buttons_.clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // A button and its gap take 32, so the tops are 8, 40, 72 and so on.
        const auto top = static_cast<SInt16>(kButtonGap + i * (kButtonHeight + kButtonGap));
        const Rect bounds{top, kButtonGap, static_cast<SInt16>(top + kButtonHeight),
                          kBrowserWidth - kButtonGap};
        ControlRef button = nullptr;
        CreatePushButtonControl(window_, &bounds, labels[i], &button);
        // The control is created in the window's own content; moving it into the browser pane
        // makes it hide with that pane. Its bounds still fit, as the pane starts at the window's
        // content origin.
        HIViewRemoveFromSuperview(button);
        HIViewAddSubview(browser_, button);
        // The command carries the button's index, so the labels must come in the same order as the
        // tools the command is resolved against.
        SetControlCommandID(button, kFirstToolCommand + static_cast<UInt32>(i));
        buttons_.push_back(button);
    }
}

// The active tool's button is the default one, so it stands out in the list.
void MainWindow::markActiveTool(std::size_t active) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Each button is written, not just the new one, so the mark also leaves the former tool.
        // An index past the end leaves no button marked.
        const Boolean marked = i == active;
        SetControlData(buttons_[i], kControlEntireControl, kControlPushButtonDefaultTag,
                       sizeof marked, &marked);
        HIViewSetNeedsDisplay(buttons_[i], true);
    }
}

void MainWindow::placeContentView(HIViewRef view) {
    // The old view goes first even when the new one is null, so a null view empties the pane.
    if (placed_) removeContentView(placed_);
    if (!view) return;
    HIViewAddSubview(contentPane_, view);
    // Set before layOut, which sizes whatever placed_ names; the view is made visible only once it
    // has its frame.
    placed_ = view;
    layOut();
    HIViewSetVisible(view, true);
}

void MainWindow::removeContentView(HIViewRef view) {
    // A view that is not the placed one is ignored, so a late call for a former tool's view does
    // not take out the present one.
    if (!view || view != placed_) return;
    // The tool keeps its own reference, so the view outlives its place here.
    HIViewRemoveFromSuperview(view);
    placed_ = nullptr;
}

// A toolbar without items is attached but not shown, so an empty band does not take the
// content's room; a person can still show it with the title bar's toolbar button.
void MainWindow::setToolbar(HIToolbarRef toolbar) {
    HIToolbarRef current = nullptr;
    GetWindowToolbar(window_, &current);
    // Setting the same toolbar again leaves its visibility as the person has it.
    if (current == toolbar) return;
    // Read before the toolbar is replaced, so a toolbar the person has hidden stays hidden when
    // the next one comes. Having none before counts as shown.
    const bool shown = !current || IsWindowToolbarVisible(window_);
    SetWindowToolbar(window_, toolbar);
    CFArrayRef items = nullptr;
    if (!toolbar || HIToolbarCopyItems(toolbar, &items) != noErr) return;
    const bool empty = CFArrayGetCount(items) == 0;
    CFRelease(items);
    if (shown && !empty) ShowHideWindowToolbar(window_, true, false);
}

void MainWindow::toggleToolbar() {
    HIToolbarRef toolbar = nullptr;
    GetWindowToolbar(window_, &toolbar);
    if (toolbar) ShowHideWindowToolbar(window_, !IsWindowToolbarVisible(window_), false);
}

// The window's standard handler runs the customization sheet for the platform's own command.
void MainWindow::customizeToolbar() {
    HICommand command{.attributes = 0, .commandID = kHICommandCustomizeToolbar, .menu = {}};
    EventRef event = nullptr;
    if (CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, GetCurrentEventTime(),
                    kEventAttributeNone, &event) != noErr) {
        return;
    }
    // The parameter's data is copied into the event, and the event is handled before the send
    // returns, so both the local command and the event can go afterwards.
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    SendEventToEventTarget(event, GetWindowEventTarget(window_));
    ReleaseEvent(event);
}

void MainWindow::setBrowserVisible(bool visible) {
    browserVisible_ = visible;
    HIViewSetVisible(browser_, visible);
    layOut();
}

void MainWindow::layOut() {
    // With the browser hidden the content pane starts at 0 and widens from 652 to 820.
    const SInt16 left = browserVisible_ ? kBrowserWidth : 0;
    HIRect pane = rectOf(left, 0, kWidth, kHeight - kStatusHeight);
    HIViewSetFrame(contentPane_, &pane);
    if (placed_) {
        // The placed view's frame is in the pane's coordinates, so it starts at 0 and not at left.
        HIRect whole = rectOf(0, 0, kWidth - left, kHeight - kStatusHeight);
        HIViewSetFrame(placed_, &whole);
    }
    HIViewSetNeedsDisplay(contentPane_, true);
}

void MainWindow::setStatusText(CFStringRef text) {
    // The control takes the string reference itself as its data, hence the address and size of
    // this variable. Null becomes an empty string, which clears the line.
    CFStringRef shown = text ? text : CFSTR("");
    SetControlData(statusLine_, kControlEntireControl, kControlStaticTextCFStringTag, sizeof shown,
                   &shown);
    HIViewSetNeedsDisplay(statusLine_, true);
}

void MainWindow::setPhoneIndicators(bool comming, bool charging) {
    HIViewSetVisible(comming_, comming);
    HIViewSetVisible(charging_, charging);
}

void MainWindow::setTitle(CFStringRef toolLabel, bool modified) {
    CFMutableStringRef title = CFStringCreateMutable(nullptr, 0);
    if (modified) CFStringAppendCString(title, kModifiedMark, kCFStringEncodingUTF8);
    CFStringAppendCString(title, "QVHost", kCFStringEncodingUTF8);
    if (toolLabel) {
        CFStringAppendCString(title, " \u2013 ", kCFStringEncodingUTF8);
        CFStringAppend(title, toolLabel);
    }
    SetWindowTitleWithCFString(window_, title);
    CFRelease(title);
}
