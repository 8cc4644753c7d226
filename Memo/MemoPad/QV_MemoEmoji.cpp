/*
 * Turns the memo's Shift-JIS text into UTF-16 and offers it on the clipboard. The converter walks
 * the bytes once, gathers ordinary text into runs and hands a run to Core Foundation when a
 * pictogram code or the end of the text closes it. Pictograms themselves are looked up in the
 * given carrier set and appended between the runs, so the output keeps the order of the input.
 */
#include "Memo/MemoPad/QV_MemoEmoji.h"

#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/CoreFoundation/ShiftJISBytes.h"
#include "Platform/HIToolbox/Scrap.h"
#include "QV_Lib/SpecialChars/QV_SpecCharEmoji.h"
#include "QV_Lib/SpecialChars/QV_SpecialChars.h"

namespace {

constexpr char16_t kWhiteSquare = u'\u25A1';

// An empty run is usual, for instance between two pictograms that stand side by side. The string
// is grown first because the characters are then copied straight into its buffer; the length
// counts UTF-16 units, not bytes.
void appendPlain(std::u16string& out, std::string_view sjis) {
    if (sjis.empty()) return;
    CFStringRef text = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(sjis.data()),
                                               static_cast<CFIndex>(sjis.size()),
                                               kCFStringEncodingMacJapanese, false);
    if (!text) return;
    const CFIndex length = CFStringGetLength(text);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    CFStringGetCharacters(text, CFRangeMake(0, length), reinterpret_cast<UniChar*>(&out[at]));
    CFRelease(text);
}

}  // namespace

std::u16string QV_MemoTextAsUnicode(std::string_view sjis, int set) {
    std::u16string out;
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < sjis.size()) {
        const auto lead = static_cast<unsigned char>(sjis[i]);
        // A lead byte at the very end has no partner, so it is stepped over as a single byte and
        // stays in the current run.
        if (!shiftjis::isLeadByte(lead) || i + 1 == sjis.size()) {
            ++i;
            continue;
        }
        const int code = lead << 8 | static_cast<unsigned char>(sjis[i + 1]);
        if (QV_SpecialChars::IsAnySpecChar(code)) {
            // The text before the pictogram goes out first, or the pictogram would land ahead of
            // it.
            appendPlain(out, sjis.substr(runStart, i - runStart));
            const QV_SpecCharEmoji* emoji = QV_GetSpecCharEmoji(set, code);
            if (emoji) {
                out += emoji->units;
            } else {
                out += kWhiteSquare;
            }
            // For 'A', a two-byte pictogram, 'B', the pictogram is met at i = 1: bytes 0 to 0 are
            // flushed, the next run starts at 3, and the last call appends "B".
            runStart = i + 2;
        }
        // Both bytes are skipped together, so a trail byte whose value is also a lead byte is not
        // taken for the start of a character.
        i += 2;
    }
    appendPlain(out, sjis.substr(runStart));
    return out;
}

OSStatus QV_PutMemoUnicodeFlavor(std::string_view sjis) {
    const int set = gSpecialChars ? gSpecialChars->GetCharSet() : -1;
    const std::u16string units = QV_MemoTextAsUnicode(sjis, set);
    ScrapRef scrap = nullptr;
    OSStatus status = GetCurrentScrap(&scrap);
    if (status != noErr) return status;
    // The size is in bytes: three UTF-16 units are put as six.
    return PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
                          static_cast<Size>(units.size() * sizeof(char16_t)), units.data());
}
