// The system's version and kind, and the running processes.

#include "Platform/System/Gestalt.h"
#include "QV_Lib/Utils/QV_Utils.h"

bool IsMacOSX() {
    SInt32 attributes = 0;
    return Gestalt(gestaltMenuMgrAttr, &attributes) == noErr &&
           (attributes & gestaltMenuMgrAquaLayoutMask) != 0;
}

long GetSystemVersion() {
    SInt32 version = 0;
    if (Gestalt(gestaltSystemVersion, &version) != noErr) return 0;
    return version & 0xFFFF;
}

bool FindProcess(unsigned long type, unsigned long creator, ProcessSerialNumber* psn) {
    ProcessSerialNumber process{0, kNoProcess};
    while (GetNextProcess(&process) == noErr) {
        ProcessInfoRec info{};
        info.processInfoLength = sizeof info;
        // A process may end between the two calls; the walk goes on past it.
        if (GetProcessInformation(&process, &info) != noErr) continue;
        if (info.processType == type && info.processSignature == creator) {
            if (psn) *psn = process;
            return true;
        }
    }
    return false;
}

OSErr GetCurrentSpec(FSSpec* spec) {
    if (!spec) return paramErr;
    ProcessSerialNumber current;
    OSErr status = GetCurrentProcess(&current);
    if (status != noErr) return status;
    ProcessInfoRec info{};
    info.processInfoLength = sizeof info;
    info.processAppSpec = spec;
    return GetProcessInformation(&current, &info);
}
