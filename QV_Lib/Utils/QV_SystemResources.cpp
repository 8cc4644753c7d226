// Texts read from the resource chain: 'TEXT' resources and 'STR#' string lists.

#include <cstddef>
#include <limits>

#include "Platform/Files/Resources.h"
#include "Platform/Memory/MacMemory.h"
#include "QV_Lib/Utils/QV_Utils.h"
#include "QV_Lib/Windows/QV_Error.h"

namespace {

constexpr int kMissingTextResourceErr = -1400;
constexpr ResType kTextResourceType = 'TEXT';

// Resource ids and string indexes are 16-bit; a wider number names no resource rather than
// the one its low bits would.
bool fitsResourceNumber(int number) {
    return number >= std::numeric_limits<SInt16>::min() &&
           number <= std::numeric_limits<SInt16>::max();
}

}  // namespace

void GetSystemText(int id, std::string& s) {
    // The handle stays the resource file's: another reader may hold the same handle, and
    // closing the file disposes of it.
    Handle text =
        fitsResourceNumber(id) ? GetResource(kTextResourceType, static_cast<ResID>(id)) : nullptr;
    if (!text) {
        ThrowError(kMissingTextResourceErr, nullptr, "QV_Lib/Utils/QV_Utils", __LINE__);
        return;
    }
    s.assign(*text, static_cast<std::size_t>(GetHandleSize(text)));
}

void GetSystemString(int listId, int index, std::string& s) {
    if (!fitsResourceNumber(listId) || !fitsResourceNumber(index)) {
        s.clear();
        return;
    }
    Str255 item;
    GetIndString(item, static_cast<SInt16>(listId), static_cast<SInt16>(index));
    PascalToString(item, s);
}
