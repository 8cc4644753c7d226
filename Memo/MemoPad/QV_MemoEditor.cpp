/*
 * Extends the base editor so that its text and measures can be asked for with or without an
 * engine. While there is no engine, the text is the pending copy and the measures are 0. Copy and
 * cut run the base operation first and add the Unicode form only if it succeeded.
 */
#include "Memo/MemoPad/QV_MemoEditor.h"

#include <cstring>

#include "Memo/MemoPad/QV_MemoEmoji.h"
#include "Platform/Memory/MacMemory.h"
#include "Platform/WASTE/WASTE.h"

void QV_MemoEditor::WxMaintainScroll(int, int) {
    if (mScrolled) mScrolled();
}

void QV_MemoEditor::WxGetText(std::string& text) {
    if (mWE) {
        QV_WASTE::WxGetText(text);
    } else {
        text = mPendingText;
    }
}

bool QV_MemoEditor::Holds(std::string_view text) const {
    if (!mWE) return text == mPendingText;
    // Comparing lengths first settles many mismatches without touching the text handle.
    if (WEGetTextLength(mWE) != static_cast<long>(text.size())) return false;
    if (text.empty()) return true;
    Handle handle = WEGetText(mWE);
    // The handle's earlier state is put back afterwards, so one that was already locked stays
    // locked.
    const SignedByte state = HGetState(handle);
    HLock(handle);
    const bool same = std::memcmp(*handle, text.data(), text.size()) == 0;
    HSetState(handle, state);
    return same;
}

SInt32 QV_MemoEditor::ScrollTop() const {
    if (!mWE) return 0;
    LongRect view{};
    LongRect dest{};
    WEGetViewRect(&view, mWE);
    WEGetDestRect(&dest, mWE);
    // Scrolling moves the destination rectangle up past the view: tops of 4 and -36 give 40.
    return view.top - dest.top;
}

SInt32 QV_MemoEditor::LinesHeight() const {
    return mWE ? static_cast<SInt32>(WEGetHeight(0, WECountLines(mWE), mWE)) : 0;
}

SInt32 QV_MemoEditor::LineHeight() const {
    return mWE ? static_cast<SInt32>(WEGetHeight(0, 1, mWE)) : 0;
}

std::string QV_MemoEditor::SelectedText() {
    long start = 0;
    long end = 0;
    WxGetSelection(&start, &end);
    std::string text;
    WxGetText(text);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

OSStatus QV_MemoEditor::WxCopy() {
    const OSStatus status = QV_WASTE::WxCopy();
    if (status != noErr) return status;
    return QV_PutMemoUnicodeFlavor(SelectedText());
}

OSStatus QV_MemoEditor::WxCut() {
    // Taken before the cut removes it.
    const std::string selected = SelectedText();
    const OSStatus status = QV_WASTE::WxCut();
    if (status != noErr) return status;
    return QV_PutMemoUnicodeFlavor(selected);
}
