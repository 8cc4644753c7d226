#pragma once
// Which commands the Memo tool enables while it is active: it has no editing of its own in the
// main window, and moves between items only where there is one to move to.

#include "Platform/CoreFoundation/MacTypes.h"

// The standard edit commands and duplication, which the tool always disables.
inline constexpr bool QV_MemoIsDisabledEditCommand(UInt32 command) {
    switch (command) {
        case 'copy':
        case 'cut ':
        case 'past':
        case 'clea':
        case 'sall':
        case 'undo':
        case 'redo':
        case 'Dupl':
            return true;
        default:
            return false;
    }
}

// 'BtPr': there is an item before the current one.
inline constexpr bool QV_MemoCanGoPrevious(SInt32 index) { return index >= 1; }

// 'BtNx': there is a current item and one after it; -1 for either means none.
inline constexpr bool QV_MemoCanGoNext(SInt32 index, SInt32 count) {
    return index >= 0 && index < count - 1;
}
