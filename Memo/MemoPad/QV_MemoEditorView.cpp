#include "Memo/MemoPad/QV_MemoEditorView.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Memo/MemoPad/QV_MemoViewClass.h"
#include "Memo/MemoPad/QV_MemoViewPort.h"
#include "QV_Lib/Events/QV_CarbonEvent.h"

QV_MemoEditorView* QV_MemoEditorView::Create(HIViewRef parent, const HIRect& frame) {
    auto* view = QV_MakeMemoView<QV_MemoEditorView>(parent, frame);
    if (view) view->FollowWindow(view->GetWindowRef());
    return view;
}

QV_MemoEditorView::QV_MemoEditorView(ControlRef control) : QV_View(control) {
    ActivateInterface(kKeyboardFocus);
    mEditor.WxUseSpecChar(true);
    static constexpr EventTypeSpec kKeys[] = {{kEventClassKeyboard, kEventRawKeyDown},
                                              {kEventClassKeyboard, kEventRawKeyRepeat}};
    InstallEventHandler(GetControlEventTarget(control), RawKeyHandler, std::size(kKeys), kKeys,
                        this, &mKeyHandler);
    // Text that no view takes reaches the engine's inline-input handlers on the application;
    // this handler, installed after them, sees it once they have typed it.
    static constexpr EventTypeSpec kText[] = {
        {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
        {kEventClassTextInput, kEventTextInputUpdateActiveInputArea}};
    InstallEventHandler(GetApplicationEventTarget(), TextTypedHandler, std::size(kText), kText,
                        this, &mTextHandler);
}

QV_MemoEditorView::~QV_MemoEditorView() {
    RemoveEventHandler(mTextHandler);
    RemoveEventHandler(mKeyHandler);
    mEditor.WxCleanup();
}

void QV_MemoEditorView::FollowWindow(WindowRef window) {
    if (window == mSetUpIn) return;
    if (mEditor.HasEngine()) {
        // A new window needs a new engine, which draws in its port: the text moves over.
        std::string text;
        mEditor.WxGetText(text);
        mEditor.WxCleanup();
        mEditor.WxSetText(text.c_str(), static_cast<int>(text.size()), true, true);
    }
    mSetUpIn = window;
    if (!window) return;
    mEditor.WxSetup(window, GetControl(), kMargin, kMargin, false);
    mEditor.WxActivate(EngineActive());
}

// The focus stays with the view while its window is behind another, but the selection is then
// drawn framed, as the platform shows it in an inactive window.
bool QV_MemoEditorView::EngineActive() { return mFocused && IsControlActive(GetControl()); }

void QV_MemoEditorView::Insert(std::string_view bytes) {
    if (bytes.empty()) return;
    mEditor.WxSetText(bytes.data(), static_cast<int>(bytes.size()), false, false);
    Edited();
}

void QV_MemoEditorView::Edited() {
    if (mEdited) mEdited();
}

void QV_MemoEditorView::Draw(RgnHandle region, CGContextRef) {
    const Rect inPort = QV_MemoViewPortRect(GetControl());
    mEditor.WxClearMergin(&inPort);
    mEditor.WxDraw(region);
}

OSStatus QV_MemoEditorView::ControlClick(CGPoint, UInt32, UInt32, ControlRef) {
    if (!mFocused) SetKeyboardFocus(GetWindowRef(), GetControl(), kControlEditTextPart);
    mEditor.WxTracking();
    return noErr;
}

OSStatus QV_MemoEditorView::SetFocusPart(short part, Boolean, short* outPart) {
    // One part: stepping on from it leaves the view.
    const bool stepping = part == kControlFocusNextPart || part == kControlFocusPrevPart;
    mFocused = part != kControlFocusNoPart && !(stepping && mFocused);
    *outPart = mFocused ? kControlEditTextPart : kControlFocusNoPart;
    mEditor.WxActivate(EngineActive());
    return noErr;
}

OSStatus QV_MemoEditorView::TextInput(QV_CarbonEvent& event) {
    // The text of a key held with control is no text.
    EventRef key = nullptr;
    event.GetParameter(kEventParamTextInputSendKeyboardEvent, typeEventRef, sizeof key, &key);
    UInt32 modifiers = 0;
    if (key) QV_CarbonEvent(key).GetParameter(kEventParamKeyModifiers, &modifiers);
    return (modifiers & controlKey) ? noErr : eventNotHandledErr;
}

OSStatus QV_MemoEditorView::ProcessCommand(const HICommand& command) {
    const OSStatus status = mEditor.WxProcessCommand(command);
    if (status != eventNotHandledErr) Edited();
    return status;
}

OSStatus QV_MemoEditorView::UpdateCommandStatus(const HICommand& command) {
    return mEditor.WxUpdateCommandStatus(command);
}

void QV_MemoEditorView::ActiveStateChanged() { mEditor.WxActivate(EngineActive()); }

void QV_MemoEditorView::BoundsChanged(UInt32, const CGRect&, const CGRect&) {
    const Rect inPort = QV_MemoViewPortRect(GetControl());
    mEditor.WxBoundsChanged(&inPort);
}

void QV_MemoEditorView::OwningWindowChanged(WindowRef, WindowRef current) { FollowWindow(current); }

QV_MemoScrollable::Extent QV_MemoEditorView::ScrollExtent() {
    HIRect bounds{};
    HIViewGetBounds(GetControl(), &bounds);
    const auto shown = static_cast<SInt32>(bounds.size.height);
    const SInt32 line = std::max<SInt32>(1, mEditor.LineHeight());
    return Extent{.maximum = std::max<SInt32>(0, mEditor.LinesHeight() + 2 * kMargin - shown),
                  .page = std::max(line, shown - line),
                  .line = line};
}

SInt32 QV_MemoEditorView::ScrollPosition() { return mEditor.ScrollTop(); }

void QV_MemoEditorView::ScrollTo(SInt32 position) {
    mEditor.WxScroll(0, ScrollPosition() - position);
}

namespace {

// The keys that only move the caret or the selection, with whatever modifiers: the engine
// never changes the text for them.
bool movesOnly(UInt8 code) {
    switch (code) {
        case 0x01:  // home
        case 0x04:  // end
        case 0x0B:  // page up
        case 0x0C:  // page down
        case 0x1C:  // the arrows: left, right, up, down
        case 0x1D:
        case 0x1E:
        case 0x1F:
            return true;
        default:
            return false;
    }
}

}  // namespace

OSStatus QV_MemoEditorView::RawKeyHandler(EventHandlerCallRef, EventRef event, void* userData) {
    auto* self = static_cast<QV_MemoEditorView*>(userData);
    const QV_CarbonEvent key(event);
    char code = 0;
    UInt32 modifiers = 0;
    key.GetParameter(kEventParamKeyMacCharCodes, typeChar, sizeof code, &code);
    key.GetParameter(kEventParamKeyModifiers, &modifiers);
    // A key without a character code is text for the input method's path.
    if (code == 0 ||
        !self->mEditor.WxKeyDown(static_cast<UInt8>(code), static_cast<short>(modifiers))) {
        return eventNotHandledErr;
    }
    if (!movesOnly(static_cast<UInt8>(code))) self->Edited();
    return noErr;
}

OSStatus QV_MemoEditorView::TextTypedHandler(EventHandlerCallRef callRef, EventRef event,
                                             void* userData) {
    auto* self = static_cast<QV_MemoEditorView*>(userData);
    const OSStatus status = CallNextEventHandler(callRef, event);
    if (self->mFocused) self->Edited();
    return status;
}
