// TransliterateText: one table-driven pass over the source.

#include <optional>
#include <string>

#include "Platform/Memory/MacMemory.h"
#include "Platform/TextServices/ByteTypes.h"
#include "Platform/TextServices/RomanCase.h"
#include "Platform/TextServices/TextServices.h"
#include "Platform/TextServices/WidthTable.h"

namespace qvplat {
namespace {

enum class Form { Roman1, Roman2, Kana1, Kana2, Gana2, Unchanged };

struct Request {
    Form form = Form::Unchanged;
    std::optional<LetterCase> letterCase;
    // WidthClass bits of the characters to convert.
    unsigned classes = 0;
};

std::optional<Form> formOfTarget(SInt16 target, ScriptKind script) {
    int format = target & 0xFF;
    if (format == smTransCase) return Form::Unchanged;
    // Roman text has only one width: asking for it changes at most the case.
    if (script == ScriptKind::Roman) {
        return format == smTransAscii ? std::optional<Form>(Form::Unchanged) : std::nullopt;
    }
    switch (format) {
        case smTransAscii:
        case smTransAscii1:
            return Form::Roman1;
        case smTransAscii2:
            return Form::Roman2;
        case smTransKana1:
            return Form::Kana1;
        case smTransKana2:
            return Form::Kana2;
        case smTransGana2:
            return Form::Gana2;
        default:
            return std::nullopt;
    }
}

unsigned classesOfMask(SInt32 mask) {
    auto bits = static_cast<UInt32>(mask);
    unsigned classes = bits & (kRoman1 | kRoman2 | kKana1 | kKana2 | kGana2);
    if (bits & smMaskAscii) classes |= kRoman1 | kRoman2;
    if (bits & smMaskNative) classes |= kKana1 | kKana2 | kGana2;
    return classes;
}

std::optional<LetterCase> caseOfTarget(SInt16 target) {
    if (target & smTransUpper) return LetterCase::Upper;
    if (target & smTransLower) return LetterCase::Lower;
    return std::nullopt;
}

// The one full-width kana that a half-width kana and the sound mark after it make, or 0.
std::uint16_t joinedKana(const SingleForms& forms, std::uint8_t next) {
    if (next == 0xDE) return forms.voiced;
    if (next == 0xDF) return forms.semiVoiced;
    return 0;
}

class Transliterator {
public:
    Transliterator(const Request& request, std::uint8_t* out)
        : request_(request), start_(out), out_(out) {}

    void run(const std::uint8_t* text, std::size_t length, ScriptKind script) {
        std::size_t i = script == ScriptKind::Japanese ? passOver(text, length) : 0;
        while (i < length) {
            if (script == ScriptKind::Japanese && characterLength(text + i, length - i) == 2) {
                twoByte(text[i], text[i + 1]);
                i += 2;
            } else {
                i += single(text[i], i + 1 < length ? text[i + 1] : 0);
            }
        }
    }
    std::size_t written() const { return static_cast<std::size_t>(out_ - start_); }

private:
    // Japanese text up to its last byte, characters the request leaves alone copied in a loop
    // that keeps what it reads in locals: a byte written through the output could be any
    // object, so members read after it would be read again. Returns where it stopped.
    std::size_t passOver(const std::uint8_t* text, std::size_t length) {
        const unsigned classes = request_.classes;
        const WidthTable& table = table_;
        // Narrowing without a change of case writes a character's half form or its own code,
        // chosen without a branch: in Japanese text kana and kanji take turns too often for
        // the processor to guess which comes next.
        const bool narrowing =
            !request_.letterCase && (request_.form == Form::Roman1 || request_.form == Form::Kana1);
        const bool romanPass = request_.form == Form::Roman1;
        std::uint8_t* out = out_;
        std::size_t i = 0;
        while (i + 1 < length) {
            const std::uint8_t byte = text[i];
            const std::uint8_t next = text[i + 1];
            if (shiftjis::isLeadByte(byte) && narrowing) {
                const TwoByteForms& forms = table.twoByte(byte, next);
                const bool roman = forms.widthClass == kRoman2;
                const bool converted =
                    (forms.widthClass & classes) && forms.halfLength != 0 && roman == romanPass;
                out[0] = converted ? forms.half[0] : byte;
                out[1] = converted ? forms.half[1] : next;
                out += converted ? forms.halfLength : 2;
                i += 2;
            } else if (shiftjis::isLeadByte(byte)) {
                if (!(table.classesOfLead(byte) & classes) ||
                    !(table.twoByte(byte, next).widthClass & classes)) {
                    out[0] = byte;
                    out[1] = next;
                    out += 2;
                } else {
                    out_ = out;
                    twoByte(byte, next);
                    out = out_;
                }
                i += 2;
            } else if (!(table.single(byte).widthClass & classes)) {
                *out++ = byte;
                i += 1;
            } else {
                out_ = out;
                i += single(byte, next);
                out = out_;
            }
        }
        out_ = out;
        return i;
    }

    bool selected(WidthClass widthClass) const { return widthClass & request_.classes; }

    void twoByte(std::uint8_t lead, std::uint8_t trail) {
        const TwoByteForms& forms = table_.twoByte(lead, trail);
        std::uint16_t code = static_cast<std::uint16_t>(lead << 8 | trail);
        if (!selected(forms.widthClass)) return emit(code);
        switch (request_.form) {
            case Form::Roman1:
            case Form::Kana1: {
                bool roman = forms.widthClass == kRoman2;
                if (roman != (request_.form == Form::Roman1) || forms.halfLength == 0) break;
                emitCased(forms.half[0]);
                if (forms.halfLength == 2) emitByte(forms.half[1]);
                return;
            }
            case Form::Kana2:
                if (forms.katakana) return emit(forms.katakana);
                break;
            case Form::Gana2:
                if (forms.hiragana) return emit(forms.hiragana);
                break;
            default:
                break;
        }
        emitCased(code);
    }

    // Returns the bytes consumed: two for a half-width kana joined with its sound mark.
    std::size_t single(std::uint8_t byte, std::uint8_t next) {
        const SingleForms& forms = table_.single(byte);
        if (!selected(forms.widthClass)) {
            emitByte(byte);
            return 1;
        }
        bool kana = forms.widthClass == kKana1;
        switch (request_.form) {
            case Form::Roman2:
                if (kana || !forms.full) break;
                emitCased(forms.full);
                return 1;
            case Form::Kana2:
            case Form::Gana2: {
                if (!kana || !forms.full) break;
                std::uint16_t joined = joinedKana(forms, next);
                emitKana(joined ? joined : forms.full);
                return joined ? 2 : 1;
            }
            default:
                break;
        }
        emitCased(byte);
        return 1;
    }

    void emitKana(std::uint16_t katakana) {
        if (request_.form == Form::Gana2) {
            std::uint16_t hiragana = table_.twoByte(katakana >> 8, katakana & 0xFF).hiragana;
            if (hiragana) katakana = hiragana;
        }
        emit(katakana);
    }
    void emitCased(std::uint8_t byte) {
        emitByte(request_.letterCase ? withCase(byte, *request_.letterCase) : byte);
    }
    void emitCased(std::uint16_t code) {
        emit(request_.letterCase ? withCase(code, *request_.letterCase) : code);
    }
    void emitByte(std::uint8_t byte) { *out_++ = byte; }
    void emit(std::uint16_t code) {
        *out_++ = static_cast<std::uint8_t>(code >> 8);
        *out_++ = static_cast<std::uint8_t>(code & 0xFF);
    }

    const WidthTable& table_ = WidthTable::the();
    const Request& request_;
    std::uint8_t* start_;
    std::uint8_t* out_;
};

}  // namespace
}  // namespace qvplat

OSErr TransliterateText(Handle srcHandle, Handle dstHandle, SInt16 target, SInt32 srcMask,
                        ScriptCode script) {
    using namespace qvplat;
    if (!srcHandle || !dstHandle) return paramErr;
    ScriptKind kind = scriptKind(script);
    std::optional<Form> form = formOfTarget(target, kind);
    if (kind == ScriptKind::Unavailable || !form) return paramErr;
    Size length = GetHandleSize(srcHandle);
    if (OSErr status = MemError()) return status;

    // The result is written straight into the destination, grown first for the longest
    // result (every character doubled); a source that is the destination is read from a copy.
    std::string sourceCopy;
    const char* source = *srcHandle;
    if (srcHandle == dstHandle) {
        sourceCopy.assign(*srcHandle, static_cast<std::size_t>(length));
        source = sourceCopy.data();
    }
    SetHandleSize(dstHandle, 2 * length);
    if (OSErr status = MemError()) return status;

    Request request{*form, caseOfTarget(target), classesOfMask(srcMask)};
    Transliterator transliterator(request, reinterpret_cast<std::uint8_t*>(*dstHandle));
    transliterator.run(reinterpret_cast<const std::uint8_t*>(source),
                       static_cast<std::size_t>(length), kind);
    SetHandleSize(dstHandle, static_cast<Size>(transliterator.written()));
    return MemError();
}
