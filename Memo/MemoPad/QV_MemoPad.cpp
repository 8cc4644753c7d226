/*
 * Joins the editor, the pictogram palette, their scroll bars and the memo file into one pad inside
 * a host view. Attach builds the views, connects their callbacks, lays them out and then loads the
 * text; Detach undoes this in an order that keeps callbacks from reaching objects already gone. An
 * edit is compared with mSaved, the text last loaded or written, and the result becomes the dirty
 * state. Save writes the editor's text and makes it the new mSaved.
 */
#include "Memo/MemoPad/QV_MemoPad.h"

#include <algorithm>
#include <utility>

#include "Memo/MemoPad/QV_MemoEditorView.h"
#include "Memo/MemoPad/QV_MemoMessages.h"
#include "Memo/MemoPad/QV_MemoPalette.h"
#include "Memo/MemoPad/QV_MemoScrollBar.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"
#include "QV_Lib/Strings/QV_String.h"
#include "QV_Lib/Tool/QV_MainService.h"
#include "QV_Lib/Windows/QV_WindowCoordinates.h"

QV_MemoPad::QV_MemoPad(std::string tool, std::string fileName)
    : mFile(std::move(tool), std::move(fileName)),
      mDirtyCallback([](bool dirty) { QV_MainService::SetDirtyFlag(dirty); }) {}

QV_MemoPad::~QV_MemoPad() { Detach(); }

void QV_MemoPad::SetDirtyCallback(DirtyCallback callback) { mDirtyCallback = std::move(callback); }

void QV_MemoPad::Attach(HIViewRef content) {
    Detach();
    if (!content) return;
    // The editor's text input goes through the engine's handlers, installed once.
    QV_WASTE::InitWASTE();
    const HIRect none{};
    mEditorView = QV_MemoEditorView::Create(content, none);
    mPalette = QV_MemoPalette::Create(content, none);
    // The pad needs both views, so one made without the other is disposed of. mContent is still
    // null here, which leaves the pad detached and makes a later Detach do nothing.
    if (!mEditorView || !mPalette) {
        if (mPalette) DisposeControl(mPalette->GetControl());
        if (mEditorView) DisposeControl(mEditorView->GetControl());
        mPalette = nullptr;
        mEditorView = nullptr;
        return;
    }
    mContent = content;
    // Each bar keeps a reference to the object it scrolls, so the views are made before the bars
    // and outlive them.
    mEditorBar =
        std::make_unique<QV_MemoScrollBar>(content, none, *mEditorView, mEditorView->GetControl());
    mPaletteBar =
        std::make_unique<QV_MemoScrollBar>(content, none, *mPalette, mPalette->GetControl());
    mEditorView->mEdited = [this] { Edited(); };
    // The test matters while Detach runs, when the bar goes before the editor.
    mEditorView->Editor().mScrolled = [this] {
        if (mEditorBar) mEditorBar->Update();
    };
    mPalette->mChosen = [this](int code) {
        // A pictogram code is two bytes, high byte first: 0xF98B is inserted as 0xF9, 0x8B.
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code)};
        mEditorView->Insert(std::string_view(bytes, 2));
    };
    static constexpr EventTypeSpec kBounds{kEventClassControl, kEventControlBoundsChanged};
    // The handler is given this object's address, so Detach has to remove it before the pad goes
    // away.
    InstallEventHandler(GetControlEventTarget(content), BoundsHandler, 1, &kBounds, this,
                        &mBoundsHandler);
    // The views were made with an empty frame; this gives them their real size before the text
    // arrives.
    Layout();

    QV_MemoFile::Loaded loaded = mFile.Load();
    // A file kept aside has left its name free, so saving is allowed. With no folder, or a damaged
    // file still in place, it is not.
    mMayWrite = loaded.outcome == QV_MemoFile::Outcome::kRead ||
                loaded.outcome == QV_MemoFile::Outcome::kKeptAside;
    // Set before the editor gets the text, since Edited compares against it.
    mSaved = std::move(loaded.text);
    mEditorView->Editor().WxSetText(mSaved.c_str(), static_cast<int>(mSaved.size()), true, true);
    mEditorBar->Update();
    SetDirty(false);
    CFStringRef message = QV_CopyMemoLoadMessage(loaded, mFile.FileName());
    Tell(message);
    if (message) CFRelease(message);
}

void QV_MemoPad::Detach() {
    if (!mContent) return;
    // Removed first, so that a bounds change during the teardown cannot call Layout on missing
    // views.
    RemoveEventHandler(mBoundsHandler);
    mBoundsHandler = nullptr;
    // The bars go before the views because they refer to them and have wheel handlers on them.
    mEditorBar.reset();
    mPaletteBar.reset();
    DisposeControl(mPalette->GetControl());
    DisposeControl(mEditorView->GetControl());
    mPalette = nullptr;
    mEditorView = nullptr;
    mContent = nullptr;
    // What was not saved is gone with the editor.
    SetDirty(false);
}

// The palette takes its fixed height first and the editor gets the rest: a view 200 high gives the
// editor 146 and the palette 54. In a view 40 high the palette takes all 40 and the editor gets
// none.
void QV_MemoPad::Layout() {
    HIRect bounds{};
    HIViewGetBounds(mContent, &bounds);
    const CGFloat width = bounds.size.width;
    const CGFloat height = bounds.size.height;
    const CGFloat bar = std::min<CGFloat>(QV_MemoScrollBar::kWidth, width);
    const CGFloat left = width - bar;
    const CGFloat palette = std::min<CGFloat>(kPaletteHeight, height);
    const CGFloat editor = height - palette;
    const HIRect editorFrame = CGRectMake(0, 0, left, editor);
    const HIRect editorBarFrame = CGRectMake(left, 0, bar, editor);
    HIViewSetFrame(mEditorView->GetControl(), &editorFrame);
    HIViewSetFrame(mEditorBar->GetControl(), &editorBarFrame);
    mEditorBar->Update();
    const HIRect paletteFrame = CGRectMake(0, editor, left, palette);
    HIRect paletteBarFrame = CGRectMake(left, editor, bar, palette);
    // In the window's bottom-right corner the grow box would cover the bar's down arrow: the
    // bar stops above it.
    const HIRect grow = GrowBox();
    // Tests whether the grow box overlaps the palette's bar. With the palette starting at 146 and
    // the box at 185, the bar is cut to 39; a box that starts above the palette leaves it no
    // height.
    if (!CGRectIsNull(grow) && grow.origin.x < left + bar &&
        grow.origin.x + grow.size.width > left && grow.origin.y < height &&
        grow.origin.y + grow.size.height > editor) {
        paletteBarFrame.size.height = std::max<CGFloat>(0, grow.origin.y - editor);
    }
    HIViewSetFrame(mPalette->GetControl(), &paletteFrame);
    HIViewSetFrame(mPaletteBar->GetControl(), &paletteBarFrame);
    // A new width changes the number of columns and so of rows; the first row is brought back into
    // range before the bar reads it.
    mPalette->SetChanged();
    mPaletteBar->Update();
}

// The box comes in global coordinates and is converted to the window's, then to the content
// view's. A failure on the way gives the null rectangle, which Layout takes as no grow box.
HIRect QV_MemoPad::GrowBox() const {
    WindowRef window = HIViewGetWindow(mContent);
    Rect grow{};
    if (!window || GetWindowBounds(window, kWindowGrowRgn, &grow) != noErr) return CGRectNull;
    HIRect box = CGRectMake(grow.left, grow.top, grow.right - grow.left, grow.bottom - grow.top);
    if (!QV_ConvertGlobalRectToWindow(&box, window)) return CGRectNull;
    HIViewConvertRect(&box, nullptr, mContent);
    return box;
}

// Reports the event as not handled so that other handlers of the view still get it.
OSStatus QV_MemoPad::BoundsHandler(EventHandlerCallRef, EventRef, void* userData) {
    static_cast<QV_MemoPad*>(userData)->Layout();
    return eventNotHandledErr;
}

std::string QV_MemoPad::Text() const {
    std::string text;
    if (mEditorView) mEditorView->Editor().WxGetText(text);
    return text;
}

HIViewRef QV_MemoPad::EditorView() const {
    return mEditorView ? mEditorView->GetControl() : nullptr;
}

HIViewRef QV_MemoPad::PaletteView() const { return mPalette ? mPalette->GetControl() : nullptr; }

HIViewRef QV_MemoPad::EditorScrollBar() const {
    return mEditorBar ? mEditorBar->GetControl() : nullptr;
}

HIViewRef QV_MemoPad::PaletteScrollBar() const {
    return mPaletteBar ? mPaletteBar->GetControl() : nullptr;
}

// The whole text is compared, so typing a letter and deleting it again makes the pad clean.
void QV_MemoPad::Edited() {
    if (!mEditorView) return;
    mEditorBar->Update();
    SetDirty(!mEditorView->Editor().Holds(mSaved));
}

// The field changes before the callback runs, so a callback that asks IsDirty gets the new state.
void QV_MemoPad::SetDirty(bool dirty) {
    if (dirty == mDirty) return;
    mDirty = dirty;
    if (mDirtyCallback) mDirtyCallback(dirty);
}

bool QV_MemoPad::Save() {
    // Nothing needs writing, but the answer is still false when the file could not be taken over
    // at load.
    if (!mDirty) return mMayWrite;
    std::string text = Text();
    if (!mMayWrite || !mFile.Save(text)) {
        // Still dirty: the edits are only in the editor, and the person is to know it.
        CFStringRef message = QV_CopyMemoSaveMessage(mFile.FileName());
        Tell(message);
        if (message) CFRelease(message);
        return false;
    }
    // The baseline moves on only after a successful write, so a failed one leaves the pad dirty.
    mSaved = std::move(text);
    SetDirty(false);
    return true;
}

// The set becomes current even while no view is attached, and a later Attach then draws with it.
void QV_MemoPad::ChangePhoneSetting(QV_SpecialChars* chars) {
    if (chars) QV_SpecialChars::SetSpecialChars(chars);
    if (!mEditorView) return;
    // The editor lays its lines out again for the new set when it is next drawn.
    mEditorView->Invalidate();
    mPalette->SetChanged();
    mPaletteBar->Update();
}

// The old message is cleared first, so a null one leaves Message() empty and the host's status
// text untouched.
void QV_MemoPad::Tell(CFStringRef message) {
    mMessage.clear();
    if (!message) return;
    QV_String(message).GetUTF8(mMessage);
    QV_MainService::SetStatusText(message);
}
