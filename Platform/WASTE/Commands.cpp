// WEProcessHICommand: the edit commands an engine carries out itself.

#include "Platform/WASTE/TextEngine.h"

OSStatus WEProcessHICommand(const HICommand* command, WEReference we) {
    if (!we || !command) return paramErr;
    switch (command->commandID) {
        case kHICommandUndo:
            return WEUndo(we);
        case kHICommandRedo:
            return WERedo(we);
        case kHICommandCut:
            return WECut(we);
        case kHICommandCopy:
            return WECopy(we);
        case kHICommandPaste:
            return WEPaste(we);
        case kHICommandClear:
            return WEDelete(we);
        case kHICommandSelectAll:
            WESetSelection(0, WEGetTextLength(we), we);
            return noErr;
        default:
            return eventNotHandledErr;
    }
}
