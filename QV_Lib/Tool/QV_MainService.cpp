#include "QV_Lib/Tool/QV_MainService.h"

QV_Bundle* QV_MainService::mBundle = nullptr;
CFBundleRef QV_MainService::mToolBundle = nullptr;
QV_ToolInfo* QV_MainService::mToolInfo = nullptr;
QV_ToolCallback* QV_MainService::mToolCallback = nullptr;

namespace {

// The host's function in `slot`, called with its context word first; `absent` when there is
// no table or no function in the slot.
template <auto Slot, class Answer, class... Args>
Answer Ask(Answer absent, Args... args) {
    QV_ToolCallback* host = QV_MainService::mToolCallback;
    if (!host || !(host->*Slot)) return absent;
    return static_cast<Answer>((host->*Slot)(host->mContext, args...));
}

template <auto Slot, class... Args>
void Tell(Args... args) {
    QV_ToolCallback* host = QV_MainService::mToolCallback;
    if (host && host->*Slot) (host->*Slot)(host->mContext, args...);
}

UInt32 Word(Boolean flag) { return flag ? 1 : 0; }

// The per-tool flags need the tool's signature as well as a host.
template <auto Slot>
void TellFlag(Boolean flag) {
    if (QV_MainService::mToolInfo) Tell<Slot>(QV_MainService::mToolInfo->mSignature, Word(flag));
}

}  // namespace

void QV_MainService::Initialize(QV_Bundle& bundle, QV_ToolInfo* info, QV_ToolCallback* callbacks) {
    mBundle = &bundle;
    mToolBundle = bundle.mBundle;
    mToolInfo = info;
    mToolCallback = callbacks;
}

void QV_MainService::SetStatusText(CFStringRef text) {
    Tell<&QV_ToolCallback::mSetStatusText>(text);
}

void QV_MainService::EnableBrowseButton(Boolean enable) {
    Tell<&QV_ToolCallback::mEnableBrowseButton>(Word(enable));
}

void QV_MainService::SetChasingArrowVisible(Boolean visible) {
    Tell<&QV_ToolCallback::mSetChasingArrowVisible>(Word(visible));
}

void QV_MainService::SetDirtyFlag(Boolean flag) { TellFlag<&QV_ToolCallback::mSetDirtyFlag>(flag); }

void QV_MainService::SetCommingFlag(Boolean flag) {
    TellFlag<&QV_ToolCallback::mSetCommingFlag>(flag);
}

void QV_MainService::SetChargingFlag(Boolean flag) {
    TellFlag<&QV_ToolCallback::mSetChargingFlag>(flag);
}

UInt32 QV_MainService::CanAnyToolOpenFile(const FSSpec* file) {
    return Ask<&QV_ToolCallback::mCanAnyToolOpenFile>(UInt32{0}, file);
}

// The host answers in a 32-bit word of which only the low byte counts.
Boolean QV_MainService::CanThisToolOpenFile(const FSSpec* file, const QV_ToolInfo* tool) {
    const UInt32 answer = Ask<&QV_ToolCallback::mCanThisToolOpenFile>(UInt32{0}, file, tool);
    return static_cast<Boolean>(answer & 0xFF);
}

UInt32 QV_MainService::GetToolCount() { return Ask<&QV_ToolCallback::mGetToolCount>(UInt32{0}); }

const QV_ToolInfo* QV_MainService::GetToolInfoWithIndex(UInt32 index) {
    return Ask<&QV_ToolCallback::mGetToolInfoWithIndex>(static_cast<const QV_ToolInfo*>(nullptr),
                                                        index);
}

const QV_ToolInfo* QV_MainService::GetToolInfoBySignature(OSType signature) {
    return Ask<&QV_ToolCallback::mGetToolInfoBySignature>(static_cast<const QV_ToolInfo*>(nullptr),
                                                          signature);
}

void QV_MainService::ChangeToolBySignature(OSType signature) {
    Tell<&QV_ToolCallback::mChangeToolBySignature>(signature);
}

OSStatus QV_MainService::SetupSubWinMenuBar(Handle menuBar) {
    if (!mToolInfo) return noErr;
    return Ask<&QV_ToolCallback::mSetupSubWinMenuBar>(OSStatus{noErr}, mToolInfo, menuBar);
}

void QV_MainService::SetOuterPhoneSettingMenu(MenuRef menu) {
    Tell<&QV_ToolCallback::mSetOuterPhoneSettingMenu>(menu);
}

void QV_MainService::ResetOuterPhoneSettingMenu(MenuRef menu) {
    Tell<&QV_ToolCallback::mResetOuterPhoneSettingMenu>(menu);
}

void QV_MainService::DispPrefDialog(UInt32 selector) {
    Tell<&QV_ToolCallback::mDispPrefDialog>(selector);
}

int QV_MainService::PrevNextOperation(UInt32 a, int b, UInt32 c, void* d) {
    return Ask<&QV_ToolCallback::mPrevNextOperation>(-1, a, b, c, d);
}

void* QV_MainService::GetExternalProperty() {
    return Ask<&QV_ToolCallback::mGetExternalProperty>(static_cast<void*>(nullptr));
}

CFStringRef QV_MainService::GetShortVersionString() {
    return mToolBundle ? mBundle->mShortVersion : nullptr;
}

CFStringRef QV_MainService::GetMainShortVersionString() {
    return mToolBundle ? mBundle->mMainShortVersion : nullptr;
}
