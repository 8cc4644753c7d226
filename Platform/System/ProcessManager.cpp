// The Process Manager's queries over the machine's processes. A serial number carries the
// process id in its low word, with the high word 1 so that no process id can be taken for
// kNoProcess, kSystemProcess or kCurrentProcess.

#include <unistd.h>

#include <algorithm>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Files/Files.h"
#include "Platform/System/Processes.h"
#include "Platform/System/RunningProcesses.h"

namespace qvplat {
namespace {

constexpr UInt32 kProcessMark = 1;
constexpr CFIndex kNameCapacity = 31;

ProcessSerialNumber serialNumberOf(pid_t pid) { return {kProcessMark, static_cast<UInt32>(pid)}; }

bool isConstant(const ProcessSerialNumber& psn, UInt32 constant) {
    return psn.highLongOfPSN == 0 && psn.lowLongOfPSN == constant;
}

std::optional<pid_t> pidOf(const ProcessSerialNumber& psn) {
    if (isConstant(psn, kCurrentProcess)) return getpid();
    if (psn.highLongOfPSN != kProcessMark || psn.lowLongOfPSN == 0) return std::nullopt;
    return static_cast<pid_t>(psn.lowLongOfPSN);
}

// The name as a Str31 in the system encoding, cut between characters.
void storeName(const std::string& utf8, StringPtr name) {
    Owned<CFStringRef> text(
        CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(utf8.data()),
                                static_cast<CFIndex>(utf8.size()), kCFStringEncodingUTF8, false));
    CFIndex used = 0;
    if (text) {
        CFStringGetBytes(text.get(), CFRangeMake(0, CFStringGetLength(text.get())),
                         kCFStringEncodingMacJapanese, '?', false, name + 1, kNameCapacity, &used);
    }
    name[0] = static_cast<unsigned char>(used);
}

// The application's file specification, through the File Manager.
OSErr specifyApplication(const std::string& path, FSSpec& spec) {
    spec = FSSpec{};
    if (path.empty()) return fnfErr;
    FSRef ref;
    OSStatus status = FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    if (status == noErr) {
        status = FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr);
    }
    return static_cast<OSErr>(status);
}

}  // namespace
}  // namespace qvplat

OSErr GetCurrentProcess(ProcessSerialNumber* PSN) {
    if (!PSN) return paramErr;
    *PSN = qvplat::serialNumberOf(getpid());
    return noErr;
}

OSErr GetNextProcess(ProcessSerialNumber* PSN) {
    if (!PSN) return paramErr;
    pid_t after = 0;
    if (!qvplat::isConstant(*PSN, kNoProcess)) {
        std::optional<pid_t> pid = qvplat::pidOf(*PSN);
        if (!pid) return paramErr;
        after = *pid;
    }
    std::vector<pid_t> pids = qvplat::runningProcessIds();
    auto next = std::upper_bound(pids.begin(), pids.end(), after);
    if (next == pids.end()) {
        *PSN = {0, kNoProcess};
        return procNotFound;
    }
    *PSN = qvplat::serialNumberOf(*next);
    return noErr;
}

OSErr GetProcessInformation(const ProcessSerialNumber* PSN, ProcessInfoRec* info) {
    if (!PSN || !info || info->processInfoLength < sizeof(ProcessInfoRec)) return paramErr;
    std::optional<pid_t> pid = qvplat::pidOf(*PSN);
    if (!pid) return procNotFound;
    std::optional<qvplat::ProcessFacts> facts = qvplat::processFacts(*pid);
    if (!facts) return procNotFound;

    StringPtr name = info->processName;
    FSSpecPtr appSpec = info->processAppSpec;
    UInt32 length = info->processInfoLength;
    *info = ProcessInfoRec{};
    info->processInfoLength = length;
    info->processName = name;
    info->processAppSpec = appSpec;
    info->processNumber = qvplat::serialNumberOf(*pid);
    info->processType = facts->type;
    info->processSignature = facts->creator;
    info->processLauncher = facts->parent > 0 ? qvplat::serialNumberOf(facts->parent)
                                              : ProcessSerialNumber{0, kNoProcess};
    if (name) qvplat::storeName(facts->name, name);
    if (!appSpec) return noErr;
    return qvplat::specifyApplication(facts->application, *appSpec);
}
