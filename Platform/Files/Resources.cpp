#include "Platform/Files/Resources.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "Platform/Files/BigEndianBytes.h"
#include "Platform/Files/ResourceChain.h"
#include "Platform/Files/ResourceHandles.h"
#include "Platform/Memory/MacMemory.h"

using qvplat::ResourceChain;

namespace {

ResourceChain& chain() { return ResourceChain::the(); }

// The chain's record of a resource handle, or null with resNotFound set.
const qvplat::ResourceRecord* recordOf(Handle h) {
    std::optional<qvplat::ResourceOwner> owner = qvplat::resourceOwner(h);
    chain().setStatus(owner ? noErr : resNotFound);
    return owner ? &owner->file->record(owner->index) : nullptr;
}

}  // namespace

OSErr ResError() { return chain().status(); }

ResFileRefNum CurResFile() { return chain().current(); }

void UseResFile(ResFileRefNum refNum) { chain().use(refNum); }

void CloseResFile(ResFileRefNum refNum) { chain().close(refNum); }

Handle GetResource(ResType theType, ResID theID) {
    return chain().get(theType, theID, qvplat::SearchDepth::Chain);
}

Handle Get1Resource(ResType theType, ResID theID) {
    return chain().get(theType, theID, qvplat::SearchDepth::CurrentFileOnly);
}

void ReleaseResource(Handle theResource) {
    if (!recordOf(theResource)) return;
    qvplat::forgetResource(theResource);
    DisposeHandle(theResource);
}

void DetachResource(Handle theResource) {
    if (!recordOf(theResource)) return;
    qvplat::forgetResource(theResource);
    HSetState(theResource,
              static_cast<SignedByte>(HGetState(theResource) & ~kHandleIsResourceMask));
}

void GetResInfo(Handle theResource, ResID* theID, ResType* theType, Str255 name) {
    const qvplat::ResourceRecord* record = recordOf(theResource);
    if (!record) return;
    if (theID) *theID = record->id;
    if (theType) *theType = record->type;
    if (name) {
        name[0] = static_cast<unsigned char>(record->name.size());
        std::copy(record->name.begin(), record->name.end(), name + 1);
    }
}

void GetIndString(Str255 theString, SInt16 strListID, SInt16 index) {
    if (!theString) return;
    theString[0] = 0;
    Handle list = GetResource('STR#', strListID);
    if (!list || index < 1) return;
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(*list),
                                        static_cast<std::size_t>(GetHandleSize(list)));
    if (bytes.size() < 2 || index > qvplat::readBigEndian16(bytes, 0)) return;
    // Walk to the string, stopping at a list that ends early.
    std::size_t at = 2;
    for (SInt16 i = 1; i < index && at < bytes.size(); ++i) at += 1 + bytes[at];
    if (at >= bytes.size() || at + 1 + bytes[at] > bytes.size()) return;
    std::memcpy(theString, &bytes[at], 1 + bytes[at]);
}
