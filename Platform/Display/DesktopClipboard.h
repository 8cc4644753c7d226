#pragma once
// The desktop's clipboard and the platform's scrap kept as one for text: text the desktop's
// clipboard takes from another program becomes the current scrap ('utxt', so 'TEXT' too), and
// a scrap the platform's programs make with text goes to the desktop's clipboard. Line ends
// are the desktop's line feeds there and the platform's returns here. Private to Platform/.

#include <string>

#include "Platform/HIToolbox/Scrap.h"

namespace qvplat {

class DesktopClipboard {
public:
    // The desktop's text, when it changed since it was last seen here, as the current scrap;
    // when the desktop's clipboard may have changed (it says so, or the window is brought
    // forward).
    void takeDesktopText();
    // A scrap made since the last look that holds text, to the desktop's clipboard; each time
    // the loop waits, when whatever made it is done.
    void giveScrapText();

private:
    // The desktop's text as last seen or given, so neither side takes back its own.
    std::string desktopText_;
    ScrapRef seenScrap_ = nullptr;
};

}  // namespace qvplat
