#pragma once
// A scope that makes a port's text drawing and measuring pictogram-aware: it installs the
// current special-character object's bottlenecks and puts the port's previous ones back when
// it ends. Scopes on one port nest strictly.

#include "Platform/Graphics/QuickDraw.h"

class QV_SCPort {
public:
    // A null port means the current one; with no current special-character object one without
    // a set is made.
    explicit QV_SCPort(GrafPtr port);
    ~QV_SCPort();

    QV_SCPort(const QV_SCPort&) = delete;
    QV_SCPort& operator=(const QV_SCPort&) = delete;

private:
    GrafPtr mPort = nullptr;
    CQDProcsPtr mPreviousProcs = nullptr;
};
