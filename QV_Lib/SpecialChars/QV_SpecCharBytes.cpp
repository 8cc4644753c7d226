// The Shift-JIS character questions with pictograms as double-byte characters, and the
// replacement of pictograms for text that leaves the system.

#include "Platform/TextServices/TextServices.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace {

// Double-byte, ideographic, user-defined: what the Script Manager says of a character of the
// user-defined area.
constexpr int kPictogramCharType = 0x8204;
static_assert(kPictogramCharType ==
              (static_cast<unsigned short>(smcDoubleMask) | smCharIdeographic | smIdeographicUser));

// "□" in Shift-JIS.
constexpr char kAltCharLead = static_cast<char>(0x81);
constexpr char kAltCharTrail = static_cast<char>(0xA0);

Ptr bytes(const char* text) { return const_cast<Ptr>(text); }

}  // namespace

int QV_SpecialChars::CharByte(const char* text, int offset, short script) {
    if (gSpecialChars) {
        // A byte that begins a pictogram is a lead byte even where it also ends one.
        if (gSpecialChars->IsSpecTextChar(text, offset)) return smFirstByte;
        if (offset > 0 && gSpecialChars->IsSpecTextChar(text, offset - 1)) return smLastByte;
    }
    return CharacterByteType(bytes(text), offset, script);
}

int QV_SpecialChars::CharType(const char* text, int offset, short script) {
    if (gSpecialChars && (gSpecialChars->IsSpecTextChar(text, offset) ||
                          (offset >= 1 && gSpecialChars->IsSpecTextChar(text, offset - 1)))) {
        return kPictogramCharType;
    }
    return static_cast<SInt16>(CharacterType(bytes(text), offset, script));
}

void QV_SpecialChars::TransSpecCharWithAltChar(std::string& text) {
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        if (CharacterByteType(text.data(), static_cast<SInt32>(i), smCurrentScript) !=
            smFirstByte) {
            ++i;
            continue;
        }
        // A lead byte with nothing after it stays as it is.
        if (i + 1 >= length) return;
        const int code =
            static_cast<unsigned char>(text[i]) * 256 + static_cast<unsigned char>(text[i + 1]);
        if (IsAnySpecChar(code)) {
            text[i] = kAltCharLead;
            text[i + 1] = kAltCharTrail;
        }
        i += 2;
    }
}
