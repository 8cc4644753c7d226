#pragma once
// The Process Manager: the processes running on the machine, the current one among them, and
// what each is.

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Files/Files.h"

inline constexpr OSErr procNotFound = -600;

// Processes: every process running on the machine, in the order of their process ids.
struct ProcessSerialNumber {
    UInt32 highLongOfPSN;
    UInt32 lowLongOfPSN;
};
inline constexpr UInt32 kNoProcess = 0;
inline constexpr UInt32 kSystemProcess = 1;
inline constexpr UInt32 kCurrentProcess = 2;

// The caller sets processInfoLength to sizeof(ProcessInfoRec) and points processName at a
// Str31 (32 bytes) or leaves it null. A process whose executable is
// <bundle>/Contents/Linux/<name> takes its type and creator from the bundle's Info.plist and
// its name from the bundle folder; other processes have type and creator '????' and their
// command name. processLauncher is the parent process. When processAppSpec is not null it
// receives the FSSpec of the application (the bundle folder, else the program file);
// an application that cannot be read gives the File Manager's status. The other fields are
// zero.
struct ProcessInfoRec {
    UInt32 processInfoLength;
    StringPtr processName;
    ProcessSerialNumber processNumber;
    UInt32 processType;
    OSType processSignature;
    UInt32 processMode;
    Ptr processLocation;
    UInt32 processSize;
    UInt32 processFreeMem;
    ProcessSerialNumber processLauncher;
    UInt32 processLaunchDate;
    UInt32 processActiveTime;
    FSSpecPtr processAppSpec;
};

OSErr GetCurrentProcess(ProcessSerialNumber* PSN);
// From kNoProcess, the first process; from a process, the next; procNotFound, with PSN set
// to kNoProcess, after the last.
OSErr GetNextProcess(ProcessSerialNumber* PSN);
// procNotFound for a process that is not running; kCurrentProcess names the caller.
OSErr GetProcessInformation(const ProcessSerialNumber* PSN, ProcessInfoRec* info);
