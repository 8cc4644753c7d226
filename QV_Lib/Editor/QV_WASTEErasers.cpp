// What the engine erases behind the text with: white, a colour of the caller's, or the
// theme's dialog background. The colour travels through the engine's user information, where
// the colour eraser reads it back.

#include <cstdint>
#include <cstring>

#include "Platform/Graphics/Appearance.h"
#include "QV_Lib/Editor/QV_EditorFocus.h"
#include "QV_Lib/Editor/QV_EditorTags.h"
#include "QV_Lib/Editor/QV_WASTE.h"

namespace {

constexpr RGBColor kNoEraseColor{32767, 32767, 32767};

// Bytes as they lie in memory, in a value of the user information and back.
SRefCon asUserInfo(const void* bytes, std::size_t count) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, count);
    return reinterpret_cast<SRefCon>(static_cast<std::uintptr_t>(value));
}

void fromUserInfo(SRefCon info, void* bytes, std::size_t count) {
    const auto value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(info));
    std::memcpy(bytes, &value, count);
}

}  // namespace

void QV_WASTE::WxEraseBackground(const Rect* r) {
    if (!mWE || !r) return;
    WEEraseUPP erase = nullptr;
    if (WEGetInfo(weEraseHook, &erase, mWE) != noErr || !erase) return;
    const QV_EditorFocus focus(mWindow);
    erase(r, mWE);
}

bool QV_WASTE::WxSetEraseRGBColor(const RGBColor* color) {
    DisposeWEEraseUPP(mEraseUPP);
    mEraseUPP = NewWEEraseUPP(color ? ColorEraser : WhiteEraser);
    mEraseColor = color ? *color : kNoEraseColor;
    return InstallEraser();
}

bool QV_WASTE::WxSetErasePlacard() {
    DisposeWEEraseUPP(mEraseUPP);
    mEraseUPP = NewWEEraseUPP(ThemeEraser);
    if (!mWE) return true;
    return WESetInfo(weEraseHook, &mEraseUPP, mWE) == noErr;
}

bool QV_WASTE::InstallEraser() const {
    if (!mWE) return true;
    const bool hook = WESetInfo(weEraseHook, &mEraseUPP, mWE) == noErr;
    const bool redGreen = WESetUserInfo(kEraseColorTag1, asUserInfo(&mEraseColor, 4), mWE) == noErr;
    const bool blue =
        WESetUserInfo(kEraseColorTag2, asUserInfo(&mEraseColor.blue, 2), mWE) == noErr;
    return hook && redGreen && blue;
}

void QV_WASTE::WhiteEraser(const Rect* r, WEReference) {
    const QV_SaveBackQD background(true);
    EraseRect(r);
}

void QV_WASTE::ColorEraser(const Rect* r, WEReference we) {
    const QV_SaveBackQD background(true);
    SRefCon redGreen = nullptr;
    SRefCon blue = nullptr;
    if (WEGetUserInfo(kEraseColorTag1, &redGreen, we) != noErr ||
        WEGetUserInfo(kEraseColorTag2, &blue, we) != noErr) {
        return;
    }
    RGBColor color{};
    fromUserInfo(redGreen, &color, 4);
    fromUserInfo(blue, &color.blue, 2);
    RGBForeColor(&color);
    PaintRect(r);
}

void QV_WASTE::ThemeEraser(const Rect* r, WEReference) {
    const QV_SaveBackQD background(true);
    SetThemeBackground(kThemeBrushDialogBackgroundActive, GetPixDepth(GetGDevPixMap(GetGDevice())),
                       true);
    EraseRect(r);
}
