#include "Platform/HIToolbox/EditTextClipboard.h"

#include <vector>

#include "Platform/HIToolbox/Scrap.h"

namespace qvplat {
namespace {

// The process's clipboard, in its UTF-16 flavour; the Scrap Manager makes the Shift-JIS one
// from it for whoever asks for 'TEXT', and this one from 'TEXT' when only that was put.
class ScrapClipboard final : public EditTextClipboard {
public:
    bool put(CFStringRef text) override {
        ScrapRef scrap = nullptr;
        if (ClearCurrentScrap() != noErr || GetCurrentScrap(&scrap) != noErr) return false;
        const CFIndex length = CFStringGetLength(text);
        std::vector<UniChar> units(static_cast<std::size_t>(length));
        CFStringGetCharacters(text, CFRangeMake(0, length), units.data());
        return PutScrapFlavor(scrap, kScrapFlavorTypeUnicode, kScrapFlavorMaskNone,
                              static_cast<Size>(units.size() * sizeof(UniChar)),
                              units.data()) == noErr;
    }

    CFStringRef copyText() override {
        ScrapRef scrap = nullptr;
        Size size = 0;
        if (GetCurrentScrap(&scrap) != noErr ||
            GetScrapFlavorSize(scrap, kScrapFlavorTypeUnicode, &size) != noErr) {
            return nullptr;
        }
        std::vector<UniChar> units(static_cast<std::size_t>(size) / sizeof(UniChar));
        Size read = static_cast<Size>(units.size() * sizeof(UniChar));
        if (GetScrapFlavorData(scrap, kScrapFlavorTypeUnicode, &read, units.data()) != noErr) {
            return nullptr;
        }
        return CFStringCreateWithCharacters(nullptr, units.data(),
                                            static_cast<CFIndex>(read / sizeof(UniChar)));
    }
};

EditTextClipboard*& current() {
    static ScrapClipboard scrap;
    static EditTextClipboard* clipboard = &scrap;
    return clipboard;
}

}  // namespace

EditTextClipboard* EditTextClipboard::connected() { return current(); }

void EditTextClipboard::connect(EditTextClipboard* clipboard) { current() = clipboard; }

}  // namespace qvplat
