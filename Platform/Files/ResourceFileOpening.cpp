// Opening resource files from a file's forks through the File Manager.
#include "Platform/Files/Resources.h"

#include <limits>
#include <string_view>
#include <vector>

#include "Platform/Files/ResourceChain.h"

using qvplat::ResourceChain;

namespace {

ResourceChain& chain() { return ResourceChain::the(); }

// The name FSOpenFork knows the resource fork by.
constexpr std::u16string_view kResourceForkName = u"RESOURCE_FORK";

OSErr readWholeFork(FSIORefNum fork, std::vector<std::uint8_t>* bytes) {
    SInt64 size = 0;
    if (OSErr status = FSGetForkSize(fork, &size); status != noErr) return status;
    // The format counts in 32 bits, so anything longer is no resource file.
    if (size > std::numeric_limits<std::uint32_t>::max()) return mapReadErr;
    bytes->resize(static_cast<std::size_t>(size));
    ByteCount actual = 0;
    OSErr status = FSReadFork(fork, fsFromStart, 0, bytes->size(), bytes->data(), &actual);
    bytes->resize(actual);
    return status == eofErr ? OSErr{noErr} : status;
}

OSErr readFork(const FSRef* ref, UniCharCount nameLength, const UniChar* name,
               std::vector<std::uint8_t>* bytes) {
    FSIORefNum fork = 0;
    if (OSErr status = FSOpenFork(ref, nameLength, name, fsRdPerm, &fork); status != noErr) {
        return status;
    }
    OSErr status = readWholeFork(fork, bytes);
    FSCloseFork(fork);
    return status;
}

}  // namespace

OSErr FSOpenResourceFile(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                         SInt8, ResFileRefNum* refNum) {
    if (!ref || !refNum || (forkNameLength > 0 && !forkName)) return chain().setStatus(paramErr);
    std::vector<std::uint8_t> bytes;
    if (OSErr status = readFork(ref, forkNameLength, forkName, &bytes); status != noErr) {
        return chain().setStatus(status);
    }
    ResFileRefNum opened = chain().open(std::move(bytes));
    if (opened >= 0) *refNum = opened;
    return chain().status();
}

ResFileRefNum FSOpenResFile(const FSRef* ref, SInt8 permission) {
    ResFileRefNum refNum = -1;
    OSErr status = FSOpenResourceFile(ref, kResourceForkName.size(),
                                      reinterpret_cast<const UniChar*>(kResourceForkName.data()),
                                      permission, &refNum);
    // A file without a resource fork reads as an empty one.
    if (status == errFSForkNotFound) chain().setStatus(eofErr);
    return status == noErr ? refNum : ResFileRefNum{-1};
}
