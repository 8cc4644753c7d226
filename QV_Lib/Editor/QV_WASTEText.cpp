// The editor's text, its selection and its one style.

#include <cstdio>
#include <cstring>

#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_WASTE.h"

namespace {

// Lifts the engine's read-only feature for the length of a scope, for the editor's own
// changes of the text.
class Writable {
public:
    Writable(WEReference we, bool readOnly) : mWE(we), mReadOnly(readOnly) {
        if (mReadOnly) WEFeatureFlag(weFReadOnly, weBitClear, mWE);
    }
    ~Writable() {
        if (mReadOnly) WEFeatureFlag(weFReadOnly, weBitSet, mWE);
    }
    Writable(const Writable&) = delete;
    Writable& operator=(const Writable&) = delete;

private:
    WEReference mWE;
    bool mReadOnly;
};

}  // namespace

void QV_WASTE::WxGetText(std::string& text) {
    text.clear();
    if (!mWE) return;
    const long length = WxGetLength();
    if (length < 1) return;
    Handle handle = WEGetText(mWE);
    const SignedByte state = HGetState(handle);
    HLock(handle);
    text.assign(*handle, static_cast<std::size_t>(length));
    HSetState(handle, state);
}

void QV_WASTE::WxSetText(const char* text, int length, bool replaceAll, bool clearUndo) {
    if (!text) return;
    if (length == 0) length = static_cast<int>(std::strlen(text));
    if (!mWE) {
        if (replaceAll) mPendingText.clear();
        mPendingText.append(text, static_cast<std::size_t>(length));
        return;
    }
    const QV_EditorFocus focus(mWindow);
    {
        const Writable writable(mWE, mReadOnly);
        if (replaceAll) WxClearText();
        WEInsert(text, length, nullptr, nullptr, mWE);
        if (replaceAll) WESetSelection(0, 0, mWE);
    }
    if (clearUndo) WEClearUndo(mWE);
}

void QV_WASTE::WxReplaceText(long start, long end, const char* text) {
    if (!mWE || !text) return;
    const QV_EditorFocus focus(mWindow);
    const Writable writable(mWE, mReadOnly);
    const auto length = static_cast<long>(std::strlen(text));
    WESetSelection(start, end, mWE);
    WEDelete(mWE);
    WESetSelection(start, start, mWE);
    WEInsert(text, length, nullptr, nullptr, mWE);
    WESetSelection(start, start + length, mWE);
}

int QV_WASTE::WxGetNumber() {
    std::string text;
    WxGetText(text);
    int number = 0;
    if (std::sscanf(text.c_str(), "%d", &number) != 1) return 0;
    return number;
}

void QV_WASTE::WxSetNumber(int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    WxSetText(digits, 0, true, true);
}

long QV_WASTE::WxGetLength() { return mWE ? WEGetTextLength(mWE) : 0; }

void QV_WASTE::WxClearText() {
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    WESetSelection(0, WxGetLength(), mWE);
    WEDelete(mWE);
}

void QV_WASTE::WxSetSelection(long start, long end) {
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    WESetSelection(start, end, mWE);
}

void QV_WASTE::WxGetSelection(long* start, long* end) {
    if (!start || !end) return;
    *start = 0;
    *end = 0;
    if (mWE) WEGetSelection(start, end, mWE);
}

void QV_WASTE::WxGetSelectionRangeY(long start, long end, int* top, int* bottom) {
    if (!top || !bottom) return;
    *top = 0;
    *bottom = 0;
    if (!mWE) return;
    *top = static_cast<int>(WEGetHeight(0, WEOffsetToLine(start, mWE), mWE));
    *bottom = static_cast<int>(WEGetHeight(0, WEOffsetToLine(end, mWE) + 1, mWE));
}

void QV_WASTE::WxSetTextStyle(const TextStyle& style) {
    mTextStyle = style;
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    long start = 0;
    long end = 0;
    WEGetSelection(&start, &end, mWE);
    WESetSelection(0, WxGetLength(), mWE);
    WESetStyle(weDoAll, &mTextStyle, mWE);
    WESetSelection(start, end, mWE);
}

void QV_WASTE::WxGetTextStyle(TextStyle& style) { style = mTextStyle; }

void QV_WASTE::WxSetupTextStyle() {
    TextFont(mTextStyle.tsFont);
    TextFace(mTextStyle.tsFace);
    TextSize(mTextStyle.tsSize);
    RGBForeColor(&mTextStyle.tsColor);
}
