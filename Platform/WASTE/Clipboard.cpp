// Cut, copy and paste through the Scrap Manager's current scrap, as 'TEXT': any editor of the
// process, or anything else that reads the scrap, sees what was copied.

#include <string>

#include "Platform/HIToolbox/Scrap.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

using qvplat::PortFocus;

OSErr WECopy(WEReference we) {
    if (!we) return paramErr;
    if (we->selectionEmpty()) return weEmptySelectionErr;
    const std::string bytes =
        we->text.bytes(we->selectionStart(), we->selectionEnd() - we->selectionStart());
    ScrapRef scrap = nullptr;
    OSStatus status = ClearCurrentScrap();
    if (status == noErr) status = GetCurrentScrap(&scrap);
    if (status == noErr) {
        status = PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone,
                                static_cast<Size>(bytes.size()), bytes.data());
    }
    return static_cast<OSErr>(status);
}

OSErr WECut(WEReference we) {
    if (!we) return paramErr;
    if (we->readOnly()) return weReadOnlyErr;
    PortFocus focus(*we);
    we->confirmMarkedText();
    if (OSErr status = WECopy(we); status != noErr) return status;
    return we->edit(we->selectionStart(), we->selectionEnd(), {}, weAKCut);
}

OSErr WEPaste(WEReference we) {
    if (!we) return paramErr;
    if (we->readOnly()) return weReadOnlyErr;
    ScrapRef scrap = nullptr;
    Size size = 0;
    OSStatus status = GetCurrentScrap(&scrap);
    if (status == noErr) status = GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (status == noErr)
        status = GetScrapFlavorData(scrap, kScrapFlavorTypeText, &size, bytes.data());
    if (status != noErr) return static_cast<OSErr>(status);
    PortFocus focus(*we);
    we->confirmMarkedText();
    return we->edit(we->selectionStart(), we->selectionEnd(), we->wholeCharacters(bytes),
                    weAKPaste);
}

Boolean WECanPaste(WEReference we) {
    if (!we || we->readOnly()) return false;
    ScrapRef scrap = nullptr;
    Size size = 0;
    return GetCurrentScrap(&scrap) == noErr &&
           GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size) == noErr;
}
