#include "Platform/Graphics/Fonts.h"

#include "Platform/CoreFoundation/String.h"
#include "Platform/Graphics/FontFamilies.h"

namespace qvplat {
namespace {

std::string utf8FromPascal(ConstStr255Param name) {
    if (!name) return {};
    Owned<CFStringRef> text(CFStringCreateWithBytes(kCFAllocatorDefault, name + 1, name[0],
                                                    kCFStringEncodingMacJapanese, false));
    return text ? String::toUTF8(text.get()) : std::string{};
}

// A name that does not fit is cut at a character boundary.
void pascalFromUTF8(const std::string& utf8, Str255 out) {
    out[0] = 0;
    Owned<CFStringRef> text(String::fromUTF8(utf8));
    if (!text) return;
    CFIndex length = CFStringGetLength(text.get());
    CFIndex used = 0;
    CFStringGetBytes(text.get(), CFRangeMake(0, length), kCFStringEncodingMacJapanese, '?', false,
                     out + 1, 255, &used);
    out[0] = static_cast<unsigned char>(used);
}

}  // namespace
}  // namespace qvplat

void GetFNum(ConstStr255Param name, short* familyID) {
    if (!familyID) return;
    *familyID = qvplat::familyNamed(qvplat::utf8FromPascal(name)).value_or(0);
}

void GetFontName(short familyID, Str255 name) {
    if (!name) return;
    const qvplat::FontFamily* family = qvplat::familyNumbered(familyID);
    if (!family) {
        name[0] = 0;
        return;
    }
    qvplat::pascalFromUTF8(family->name, name);
}

FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name) {
    return qvplat::familyNamed(qvplat::utf8FromPascal(name)).value_or(kInvalidFontFamily);
}
