#include "QV_Lib/Controls/QV_TextField.h"

#include <cstring>

#include "Platform/TextServices/TextServices.h"
#include "QV_Lib/Controls/QV_FieldText.h"
#include "QV_Lib/Strings/QV_Zenkaku.h"
#include "QV_Lib/Windows/QV_Error.h"

const char gTextCntl_TelChars[] = "0123456789PpTt-*#()";

ControlKeyFilterUPP QV_TextField::sKeyFilterUPP = nullptr;
ControlEditTextValidationUPP QV_TextField::sValidationUPP = nullptr;
EditUnicodePostUpdateUPP QV_TextField::sInlinePostUpdateUPP = nullptr;

namespace {

enum : int {
    kEnterChar = 3,
    kReturnChar = 13,
    kEscapeChar = 27,
    kSpaceChar = 32,
};

// The byte ranges are the field's own, as its rules give them: the half-width range starts at
// 0xA0 and the first bytes of two-byte characters run to 0xFF.
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isTelephone(int c) { return c != 0 && std::strchr(gTextCntl_TelChars, c) != nullptr; }
bool isPrintableASCII(int c) { return c >= 0x20 && c <= 0x7E; }
bool isHalfWidthKana(int c) { return c >= 0xA0 && c <= 0xDF; }
bool isFirstByte(int c) { return (c >= 0x81 && c <= 0x9F) || c >= 0xE0; }

// Whether a single byte belongs to an allowed class of bits 0 to 3.
bool singleByteAllowed(int mask, int c) {
    return ((mask & kQVKeyDigits) && isDigit(c)) || ((mask & kQVKeyTelephone) && isTelephone(c)) ||
           ((mask & kQVKeyASCII) && isPrintableASCII(c)) ||
           ((mask & kQVKeyHalfKana) && isHalfWidthKana(c));
}

bool keyAllowed(int mask, int c) {
    return singleByteAllowed(mask, c) || ((mask & kQVKeyDoubleByte) && isFirstByte(c));
}

// The bytes that stay of a text: single bytes of an allowed class, and the bytes of two-byte
// characters (and lone first bytes) when those are allowed. The byte type is asked at each
// character's start, so a long text is walked once.
bool keepFiltered(std::string& text, int mask) {
    const bool doubleAllowed = (mask & kQVKeyDoubleByte) != 0;
    std::string kept;
    bool dropped = false;
    for (std::size_t i = 0; i < text.size();) {
        const int c = static_cast<unsigned char>(text[i]);
        const bool pair = CharacterByteType(text.data() + i, 0, smCurrentScript) == smFirstByte &&
                          i + 1 < text.size();
        const std::size_t length = pair ? 2 : 1;
        const bool keep =
            pair ? doubleAllowed : singleByteAllowed(mask, c) || (doubleAllowed && isFirstByte(c));
        if (keep) {
            kept.append(text, i, length);
        } else {
            dropped = true;
        }
        i += length;
    }
    text = std::move(kept);
    return dropped;
}

}  // namespace

QV_TextField::QV_TextField(ControlRef control) : QV_EditField(control) {}

void QV_TextField::SetKeyFilter(int mask) {
    StoreKeyFilter(mask);
    if (!sKeyFilterUPP) sKeyFilterUPP = NewControlKeyFilterUPP(&KeyFilter);
    if (!sValidationUPP) sValidationUPP = NewControlEditTextValidationUPP(&Validation);
    if (!sInlinePostUpdateUPP) {
        sInlinePostUpdateUPP = NewEditUnicodePostUpdateUPP(&InlinePostUpdate);
    }
    InstallRoutines(sKeyFilterUPP, sValidationUPP, sInlinePostUpdateUPP);
}

void QV_TextField::SetItemText(const char* text) {
    if (text && IsPassword()) {
        SetData(kControlEditTextPart, kControlEditTextPasswordTag,
                static_cast<SInt32>(std::strlen(text)), text);
        return;
    }
    QV_Control::SetItemText(text);
}

// A routine the platform calls must not let an error through: a key whose rules cannot be read
// passes.
ControlKeyFilterResult QV_TextField::KeyFilter(ControlRef control, SInt16*, SInt16* charCode,
                                               EventModifiers* modifiers) {
    try {
        QV_TextField field(control);
        const int c = static_cast<unsigned char>(*charCode);
        // A multi-line field takes its line ends.
        if (c == kReturnChar || c == kEnterChar) {
            return field.IsSingleLine() ? kControlKeyFilterBlockKey : kControlKeyFilterPassKey;
        }
        if (c == kEscapeChar || (*modifiers & cmdKey) || qvlib::IsEditingKey(c)) {
            return kControlKeyFilterPassKey;
        }
        if (c < kSpaceChar) return kControlKeyFilterBlockKey;
        if (const int maximum = field.GetMaxLength(); maximum > 0) {
            SInt16 start = 0, end = 0;
            field.GetSelection(start, end);
            const int left = static_cast<int>(qvlib::WholeText(control).size()) - (end - start);
            // A two-byte character needs room for both its bytes, so typing never takes the
            // text past its maximum.
            if (maximum - left < (isFirstByte(c) ? 2 : 1)) return kControlKeyFilterBlockKey;
        }
        const int mask = field.GetKeyFilter();
        if (mask == 0 || keyAllowed(mask, c)) return kControlKeyFilterPassKey;
        return kControlKeyFilterBlockKey;
    } catch (const QV_Error&) {
        return kControlKeyFilterPassKey;
    }
}

void QV_TextField::TextValidation(ControlRef control, std::string& text) {
    QV_TextField field(control);
    const int maximum = field.GetMaxLength();
    const int mask = field.GetKeyFilter();
    bool changed = false;
    // A mask of 0 limits no class: the text keeps its characters and their widths.
    if (mask != 0) {
        if (!(mask & kQVKeyDoubleByte)) {
            std::string half;
            if (ZenkakuToHankaku(text.c_str(), half, static_cast<int>(text.size())) == 1) {
                text = std::move(half);
                changed = true;
            }
        }
        if (keepFiltered(text, mask)) changed = true;
    }
    if (maximum > 0 && static_cast<std::size_t>(maximum) < text.size()) {
        std::size_t cut = static_cast<std::size_t>(maximum);
        if (CharacterByteType(text.data(), static_cast<SInt32>(cut - 1), smCurrentScript) ==
            smFirstByte) {
            --cut;
        }
        text.resize(cut);
        changed = true;
    }
    if (changed) field.SetItemText(text.c_str());
}

void QV_TextField::Validation(ControlRef control) {
    qvlib::CleanWholeText(control, &TextValidation);
}

Boolean QV_TextField::InlinePostUpdate(UniCharArrayHandle text, UniCharCount length,
                                       UniCharArrayOffset start, UniCharArrayOffset end,
                                       void* control) {
    return qvlib::CleanConfirmedInput(text, length, start, end, control, &TextValidation);
}
