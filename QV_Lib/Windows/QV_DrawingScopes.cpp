#include "QV_Lib/Windows/QV_DrawingScopes.h"

#include "Platform/Graphics/Appearance.h"

QV_LockGD::QV_LockGD(GWorldPtr world) : mWorld(world) {
    if (PixMapHandle pixels = GetGWorldPixMap(mWorld)) LockPixels(pixels);
}

QV_LockGD::~QV_LockGD() {
    if (PixMapHandle pixels = GetGWorldPixMap(mWorld)) UnlockPixels(pixels);
}

QV_FocusGD::QV_FocusGD(CGrafPtr world, GDHandle device) {
    GetGWorld(&mSavedWorld, &mSavedDevice);
    if (world) SetGWorld(world, device);
}

QV_FocusGD::~QV_FocusGD() { SetGWorld(mSavedWorld, mSavedDevice); }

QV_FocusWindow::QV_FocusWindow(WindowRef window) : QV_FocusGD(GetWindowPort(window), nullptr) {}

QV_SaveBackQD::QV_SaveBackQD(bool whiteBackground) {
    GetPort(&mPort);
    mBackPattern = NewPixPat();
    GetPortBackPixPattern(mPort, mBackPattern);
    GetPortForeColor(mPort, &mForeColor);
    GetPortBackColor(mPort, &mBackColor);
    mPenMode = GetPortPenMode(mPort);
    mTextMode = GetPortTextMode(mPort);
    if (whiteBackground) SetupWhiteBG();
}

QV_SaveBackQD::~QV_SaveBackQD() {
    GrafPtr current = nullptr;
    GetPort(&current);
    SetPort(mPort);
    RGBForeColor(&mForeColor);
    RGBBackColor(&mBackColor);
    PenMode(static_cast<short>(mPenMode));
    TextMode(static_cast<short>(mTextMode));
    BackPixPat(mBackPattern);
    DisposePixPat(mBackPattern);
    SetPort(current);
}

void QV_SaveBackQD::SetupWhiteBG() {
    const SInt16 depth = GetPixDepth(GetGDevPixMap(GetGDevice()));
    SetThemeBackground(kThemeBrushWhite, depth, false);
}
