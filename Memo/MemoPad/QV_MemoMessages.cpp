/*
 * Builds the sentences shown to the person when the memo cannot be restored or saved. Each
 * sentence is a localized format filled with the file name and, for a failed load, a phrase for
 * the fault and the name the file was kept under. The pieces are temporary strings released here;
 * the finished message passes to the caller, who releases it.
 */
#include "Memo/MemoPad/QV_MemoMessages.h"

#include "QV_Lib/Strings/QV_LocalString.h"

namespace {

// The tool's text for the key, or `english` where the tool's tables have none.
CFStringRef copyText(CFStringRef key, CFStringRef english) {
    // The fallback is retained so that both branches hand back a reference the caller must
    // release.
    if (!QV_LocalString::mToolBundle) return static_cast<CFStringRef>(CFRetain(english));
    return CFBundleCopyLocalizedString(QV_LocalString::mToolBundle, key, english, nullptr);
}

// Gives the phrase that fills the second place of the load formats, so it has to read on from the
// file name, as in "The memo file Memo.txt is a folder".
CFStringRef copyFault(QV_MemoFile::Fault fault) {
    switch (fault) {
        case QV_MemoFile::Fault::kFolder:
            return copyText(CFSTR("MemoIsFolder"), CFSTR("is a folder"));
        case QV_MemoFile::Fault::kNotText:
            return copyText(CFSTR("MemoNotText"), CFSTR("is not Shift-JIS text"));
        default:
            return copyText(CFSTR("MemoUnreadable"), CFSTR("could not be read"));
    }
}

// The result is null when the bytes cannot be converted, hence the null tests before the releases
// below.
CFStringRef macJapanese(const std::string& name) {
    return CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingMacJapanese);
}

}  // namespace

CFStringRef QV_CopyMemoLoadMessage(const QV_MemoFile::Loaded& loaded, const std::string& fileName) {
    using Outcome = QV_MemoFile::Outcome;
    if (loaded.outcome == Outcome::kRead) return nullptr;
    if (loaded.outcome == Outcome::kNoFolder) {
        return copyText(CFSTR("MemoNoFolder"),
                        CFSTR("The memo's folder could not be made; the memo will not be saved."));
    }
    const bool keptAside = loaded.outcome == Outcome::kKeptAside;
    // The places are numbered so that a translation can put them in another order. The format for
    // a file not put aside uses just the first two and ignores the third argument.
    CFStringRef format =
        keptAside ? copyText(CFSTR("MemoKeptAside"),
                             CFSTR("The memo file %1$@ %2$@; it was kept as %3$@ and the memo "
                                   "starts empty."))
                  : copyText(CFSTR("MemoNotPutAside"),
                             CFSTR("The memo file %1$@ %2$@ and could not be put aside; the memo "
                                   "starts empty and will not be saved over it."));
    CFStringRef file = macJapanese(fileName);
    CFStringRef fault = copyFault(loaded.fault);
    CFStringRef aside = macJapanese(loaded.aside);
    CFStringRef message = CFStringCreateWithFormat(nullptr, nullptr, format, file, fault, aside);
    // The message holds its own characters by now, so its parts can go.
    for (CFStringRef each : {format, file, fault, aside}) {
        if (each) CFRelease(each);
    }
    return message;
}

CFStringRef QV_CopyMemoSaveMessage(const std::string& fileName) {
    CFStringRef format = copyText(
        CFSTR("MemoNotSaved"),
        CFSTR("The memo could not be saved in %1$@; the changes are still in the memo pad."));
    CFStringRef file = macJapanese(fileName);
    CFStringRef message = CFStringCreateWithFormat(nullptr, nullptr, format, file);
    for (CFStringRef each : {format, file}) {
        if (each) CFRelease(each);
    }
    return message;
}
