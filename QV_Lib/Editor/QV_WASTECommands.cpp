// The editor's switches, clipboard and commands: which it carries out, which it leaves to the
// next handler, and when their menu items are enabled.

#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_WASTE.h"
#include "QV_Lib/Windows/QV_MenuUtils.h"

namespace {

constexpr UInt32 kCommandUnselectAll = 'USlA';
constexpr UInt32 kCommandCheckCharacters = 'CkCH';

}  // namespace

void QV_WASTE::WxReadOnly(bool on) {
    const bool changed = on != mReadOnly;
    mReadOnly = on;
    if (changed && mWE) WEFeatureFlag(weFReadOnly, on ? weBitSet : weBitClear, mWE);
}

bool QV_WASTE::WxIsReadOnly() { return mReadOnly; }

void QV_WASTE::WxSetAutoScroll(bool on) {
    mAutoScroll = on;
    if (mWE) WEFeatureFlag(weFAutoScroll, on ? weBitSet : weBitClear, mWE);
}

void QV_WASTE::WxSetDoUndo(bool on) {
    mDoUndo = on;
    if (!mWE) return;
    WEFeatureFlag(weFUndo, on ? weBitSet : weBitClear, mWE);
    WEFeatureFlag(weFMultipleUndo, on ? weBitSet : weBitClear, mWE);
}

OSStatus QV_WASTE::WxCut() {
    if (!mWE || mReadOnly) return eventNotHandledErr;
    const QV_EditorFocus focus(mWindow);
    return WECut(mWE);
}

OSStatus QV_WASTE::WxCopy() {
    if (!mWE) return eventNotHandledErr;
    const QV_EditorFocus focus(mWindow);
    if (mReadOnly) WEFeatureFlag(weFReadOnly, weBitClear, mWE);
    const OSStatus status = WECopy(mWE);
    if (mReadOnly) WEFeatureFlag(weFReadOnly, weBitSet, mWE);
    return status;
}

OSStatus QV_WASTE::WxPaste() {
    if (!mWE || mReadOnly) return eventNotHandledErr;
    const QV_EditorFocus focus(mWindow);
    return WEPaste(mWE);
}

bool QV_WASTE::HasUndoStep(SInt32 level) const {
    WEActionKind kind = weAKNone;
    WEGetIndUndoInfo(level, &kind, mWE);
    return kind > weAKNone;
}

OSStatus QV_WASTE::WxProcessCommand(const HICommand& cmd) {
    switch (cmd.commandID) {
        case kHICommandCut:
            return WxCut();
        case kHICommandCopy:
            return WxCopy();
        case kHICommandPaste:
            return WxPaste();
        case kHICommandSelectAll:
            WxSetSelection(0, WxGetLength());
            return noErr;
        case kCommandUnselectAll:
        case kCommandCheckCharacters:
            WxSetSelection(0, 0);
            return noErr;
        case kHICommandUndo:
        case kHICommandRedo:
            if (!mDoUndo || !mWE || !HasUndoStep(cmd.commandID == kHICommandUndo ? 1 : -1)) {
                return eventNotHandledErr;
            }
            break;
        default:
            if (!mWE) return eventNotHandledErr;
            break;
    }
    const QV_EditorFocus focus(mWindow);
    return WEProcessHICommand(&cmd, mWE);
}

OSStatus QV_WASTE::WxUpdateCommandStatus(const HICommand& cmd) {
    long start = 0;
    long end = 0;
    WxGetSelection(&start, &end);
    const bool selected = start != end;
    bool enable = false;
    switch (cmd.commandID) {
        case kCommandCheckCharacters:
        case kCommandUnselectAll:
        case kHICommandCopy:
            enable = selected;
            break;
        case kHICommandClear:
        case kHICommandCut:
            enable = WEFeatureFlag(weFReadOnly, weBitTest, mWE) == 0 && selected;
            break;
        case kHICommandPaste:
            enable = WECanPaste(mWE);
            break;
        case kHICommandUndo:
        case kHICommandRedo:
            if (!mDoUndo) return eventNotHandledErr;
            enable = mWE && HasUndoStep(cmd.commandID == kHICommandUndo ? 1 : -1);
            break;
        case kHICommandSelectAll:
            enable = end - start < WxGetLength();
            break;
        default:
            return eventNotHandledErr;
    }
    if ((cmd.attributes & kHICommandFromMenu) && cmd.menu.menuRef) {
        QV_EnableMenuItem(&cmd, enable);
    }
    return noErr;
}
