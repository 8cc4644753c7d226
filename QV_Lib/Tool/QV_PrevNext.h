#pragma once
// Moving between items: a set-tab command sent to the front window, and the action a close
// request maps to. The meaning of the third value of SendTabID and of the action codes is
// the host's.

#include "Platform/CoreFoundation/CoreFoundation.h"

class QV_PrevNext {
public:
    QV_PrevNext() = delete;

    // Sends the command 'StID' to the front window, synchronously, with the signature in
    // 'Sign', the tab number in 'TbId' and the third value in 'AdDl'; the status of the send,
    // also when no window is in front.
    static OSStatus SendTabID(UInt32 signature, int tabNumber, UInt32 third);
    // 1 without the flag; with it, 2 for a value of 0 or more and 3 for a negative one.
    static SInt32 GetCloseDocAction(Boolean flag, int value);
};
