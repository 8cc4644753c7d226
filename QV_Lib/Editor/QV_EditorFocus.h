#pragma once
// The editor's window port current with a white background for the length of a scope, both
// put back when it ends, also when an exception passes. Private to QV_Lib/Editor.

#include "Platform/HIToolbox/MacWindows.h"
#include "QV_Lib/Windows/QV_DrawingScopes.h"

class QV_EditorFocus {
public:
    // A null window leaves the current port as it is.
    explicit QV_EditorFocus(WindowRef window) : mWindow(window) {}
    QV_EditorFocus(const QV_EditorFocus&) = delete;
    QV_EditorFocus& operator=(const QV_EditorFocus&) = delete;

private:
    // Made in this order, so the background is saved on the window's port.
    QV_FocusWindow mWindow;
    QV_SaveBackQD mBackground{true};
};
