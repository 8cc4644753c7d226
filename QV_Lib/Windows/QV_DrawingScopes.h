#pragma once
// Scope objects around a piece of QuickDraw drawing: each saves a part of the drawing state
// when it is made and puts it back when it ends. They nest strictly within one call, so
// nested scopes end, and restore, in the reverse order of their making.

#include "Platform/Graphics/QuickDraw.h"
#include "Platform/HIToolbox/MacWindows.h"

// Keeps a world's pixels where they are (LockPixels) while it lives. A null world, or one
// without a pixel map, is left alone.
class QV_LockGD {
public:
    explicit QV_LockGD(GWorldPtr world);
    ~QV_LockGD();
    QV_LockGD(const QV_LockGD&) = delete;
    QV_LockGD& operator=(const QV_LockGD&) = delete;

private:
    GWorldPtr mWorld;
};

// Makes a world and device current (a null world changes nothing) and makes the pair that
// was current before current again when it ends.
class QV_FocusGD {
public:
    QV_FocusGD(CGrafPtr world, GDHandle device);
    ~QV_FocusGD();
    QV_FocusGD(const QV_FocusGD&) = delete;
    QV_FocusGD& operator=(const QV_FocusGD&) = delete;

private:
    CGrafPtr mSavedWorld = nullptr;
    GDHandle mSavedDevice = nullptr;
};

// QV_FocusGD on the window's port, with no device of its own.
class QV_FocusWindow : public QV_FocusGD {
public:
    explicit QV_FocusWindow(WindowRef window);
};

// Saves the current port's colours, pen and text modes and background pattern, and puts them
// back on that port when it ends, whichever port is current by then; that port stays current.
class QV_SaveBackQD {
public:
    // With whiteBackground, the port's background becomes the theme's white brush.
    explicit QV_SaveBackQD(bool whiteBackground);
    ~QV_SaveBackQD();
    QV_SaveBackQD(const QV_SaveBackQD&) = delete;
    QV_SaveBackQD& operator=(const QV_SaveBackQD&) = delete;

    // The theme's white brush as the current port's background, for the current device's depth.
    static void SetupWhiteBG();

private:
    GrafPtr mPort = nullptr;
    PixPatHandle mBackPattern = nullptr;
    RGBColor mForeColor{};
    RGBColor mBackColor{};
    SInt32 mPenMode = 0;
    SInt32 mTextMode = 0;
};
