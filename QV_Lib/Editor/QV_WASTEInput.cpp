// Presses, keys and activation reaching the editor's engine.

#include "Platform/Graphics/Appearance.h"
#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_WASTE.h"

namespace {

// Either control key: the left one's bit and the right one's.
constexpr UInt16 kControlKeys = controlKey | (1 << 15);
constexpr SInt16 kFirstArrow = 0x1C;
constexpr SInt16 kLastArrow = 0x1F;

}  // namespace

void QV_WASTE::WxTracking() {
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    SetThemeCursor(kThemeIBeamCursor);
    Point where{};
    GetMouse(&where);
    WEClick(where, static_cast<EventModifiers>(GetCurrentKeyModifiers() & 0xFFFF), TickCount(),
            mWE);
}

bool QV_WASTE::WxKeyDown(short charCode, short modifiers) {
    if (!mWE) return false;
    if (mReadOnly) return true;
    const auto keys = static_cast<UInt16>(modifiers);
    if (keys & kControlKeys) return false;
    // Command with an arrow moves to the line's or the text's edge; with anything else it is
    // a menu's key.
    if ((keys & cmdKey) && (charCode < kFirstArrow || charCode > kLastArrow)) return false;
    const QV_EditorFocus focus(mWindow);
    WEKey(charCode, keys, mWE);
    return true;
}

void QV_WASTE::WxActivate(bool active) {
    if (!mControl) return;
    mActive = active;
    if (!mWE) return;
    const QV_EditorFocus focus(mWindow);
    RecomputeRects();
    if (active) {
        WEActivate(mWE);
    } else {
        WEDeactivate(mWE);
    }
}
