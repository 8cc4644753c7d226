#pragma once
// The host's side of the callback table, for tests: every slot records its call (the slot's
// name, the context word and the further arguments as numbers) and gives the answer set for it.

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "QV_Lib/Tool/QV_ToolCallback.h"

namespace tooltest {

// One call that reached the host: the slot, the context word, and the further arguments.
struct Call {
    std::string slot;
    void* context;
    std::vector<std::intptr_t> arguments;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.slot << "(" << call.context;
    for (std::intptr_t argument : call.arguments) out << ", " << argument;
    return out << ")";
}

template <class T>
std::intptr_t number(T value) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<std::intptr_t>(value);
    } else {
        return static_cast<std::intptr_t>(value);
    }
}

// The host side of the table: every slot records its call and gives the answer set for it.
class RecordingHost {
public:
    RecordingHost() {
        sHost = this;
        mTable.mContext = &mTable;
        mTable.mSetStatusText = [](void* c, CFStringRef text) { record("SetStatusText", c, text); };
        mTable.mEnableBrowseButton = [](void* c, UInt32 on) {
            record("EnableBrowseButton", c, on);
        };
        mTable.mSetChasingArrowVisible = [](void* c, UInt32 on) {
            record("SetChasingArrowVisible", c, on);
        };
        mTable.mSetDirtyFlag = [](void* c, OSType tool, UInt32 on) {
            record("SetDirtyFlag", c, tool, on);
        };
        mTable.mSetCommingFlag = [](void* c, OSType tool, UInt32 on) {
            record("SetCommingFlag", c, tool, on);
        };
        mTable.mSetChargingFlag = [](void* c, OSType tool, UInt32 on) {
            record("SetChargingFlag", c, tool, on);
        };
        mTable.mCanAnyToolOpenFile = [](void* c, const FSSpec* file) {
            record("CanAnyToolOpenFile", c, file);
            return sHost->mCanAny;
        };
        mTable.mCanThisToolOpenFile = [](void* c, const FSSpec* file, const QV_ToolInfo* tool) {
            record("CanThisToolOpenFile", c, file, tool);
            return sHost->mCanThis;
        };
        mTable.mGetToolCount = [](void* c) {
            record("GetToolCount", c);
            return sHost->mToolCount;
        };
        mTable.mGetToolInfoWithIndex = [](void* c, UInt32 index) {
            record("GetToolInfoWithIndex", c, index);
            return sHost->mOtherTool;
        };
        mTable.mGetToolInfoBySignature = [](void* c, OSType signature) {
            record("GetToolInfoBySignature", c, signature);
            return sHost->mOtherTool;
        };
        mTable.mChangeToolBySignature = [](void* c, OSType signature) {
            record("ChangeToolBySignature", c, signature);
        };
        mTable.mSetupSubWinMenuBar = [](void* c, QV_ToolInfo* tool, Handle menuBar) {
            record("SetupSubWinMenuBar", c, tool, menuBar);
            return sHost->mMenuBarResult;
        };
        mTable.mSetOuterPhoneSettingMenu = [](void* c, MenuRef menu) {
            record("SetOuterPhoneSettingMenu", c, menu);
        };
        mTable.mResetOuterPhoneSettingMenu = [](void* c, MenuRef menu) {
            record("ResetOuterPhoneSettingMenu", c, menu);
        };
        mTable.mDispPrefDialog = [](void* c, UInt32 selector) {
            record("DispPrefDialog", c, selector);
        };
        mTable.mPrevNextOperation = [](void* c, UInt32 a, int b, UInt32 d, void* e) {
            record("PrevNextOperation", c, a, b, d, e);
            return sHost->mPrevNext;
        };
        mTable.mGetExternalProperty = [](void* c) {
            record("GetExternalProperty", c);
            return sHost->mExternal;
        };
    }
    ~RecordingHost() { sHost = nullptr; }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    QV_ToolCallback mTable{};
    std::vector<Call> mCalls;
    // The host's answers.
    UInt32 mCanAny = 0x51;
    UInt32 mCanThis = 1;
    UInt32 mToolCount = 7;
    const QV_ToolInfo* mOtherTool = nullptr;
    SInt32 mMenuBarResult = -4;
    SInt32 mPrevNext = 42;
    void* mExternal = nullptr;

private:
    template <class... Args>
    static void record(const char* slot, void* context, Args... arguments) {
        sHost->mCalls.push_back({slot, context, {number(arguments)...}});
    }

    static inline RecordingHost* sHost = nullptr;
};

}  // namespace tooltest
