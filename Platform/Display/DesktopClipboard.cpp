#include "Platform/Display/DesktopClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>

#include "Platform/CoreFoundation/String.h"

namespace qvplat {
namespace {

// "\r\n" and "\n" to "\r".
std::u16string platformLines(std::u16string_view text) {
    std::u16string lines;
    lines.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') continue;
        lines.push_back(text[at] == u'\n' ? u'\r' : text[at]);
    }
    return lines;
}

std::u16string desktopLines(std::u16string text) {
    std::replace(text.begin(), text.end(), u'\r', u'\n');
    return text;
}

// The scrap's text ('utxt', made from 'TEXT' when that is what it holds); none without text.
bool scrapText(ScrapRef scrap, std::u16string& text) {
    Size size = 0;
    if (GetScrapFlavorSize(scrap, kScrapFlavorTypeUnicode, &size) != noErr) return false;
    text.assign(static_cast<std::size_t>(size) / sizeof(UniChar), u'\0');
    Size copied = static_cast<Size>(text.size() * sizeof(UniChar));
    return GetScrapFlavorData(scrap, kScrapFlavorTypeUnicode, &copied, text.data()) == noErr;
}

}  // namespace

void DesktopClipboard::takeDesktopText() {
    if (!SDL_HasClipboardText()) return;
    char* copied = SDL_GetClipboardText();
    std::string utf8 = copied ? copied : "";
    SDL_free(copied);
    if (utf8.empty() || utf8 == desktopText_) return;
    desktopText_ = std::move(utf8);
    Owned<CFStringRef> string(String::fromUTF8(desktopText_));
    const std::u16string text = platformLines(String::view(string.get()));
    ClearCurrentScrap();
    GetCurrentScrap(&seenScrap_);
    PutScrapFlavor(seenScrap_, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
                   static_cast<Size>(text.size() * sizeof(UniChar)), text.data());
}

void DesktopClipboard::giveScrapText() {
    ScrapRef scrap = nullptr;
    GetCurrentScrap(&scrap);
    std::u16string text;
    // A scrap cleared and not yet given its text is looked at again the next time.
    if (scrap == seenScrap_ || !scrapText(scrap, text)) return;
    seenScrap_ = scrap;
    Owned<CFStringRef> string(String::create(desktopLines(std::move(text))));
    desktopText_ = String::toUTF8(string.get());
    SDL_SetClipboardText(desktopText_.c_str());
}

}  // namespace qvplat
