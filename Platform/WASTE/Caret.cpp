// Activation and the caret: an active engine shows its selection and a caret that blinks at
// the caret time; every move of the selection shows the caret again at once.

#include <limits>

#include "Platform/WASTE/InlineInput.h"
#include "Platform/WASTE/PortFocus.h"
#include "Platform/WASTE/TextEngine.h"

namespace qvplat {

void TextEngine::restartCaret() {
    caretSince = TickCount();
    if (caretShown) return;
    caretShown = true;
    if (selectionEmpty()) damage.add(selection.active, selection.active);
}

}  // namespace qvplat

using qvplat::PortFocus;

void WEIdle(UInt32* maxSleep, WEReference we) {
    UInt32 sleep = std::numeric_limits<UInt32>::max();
    if (we && we->active && we->selectionEmpty()) {
        const UInt32 blink = GetCaretTime();
        const UInt32 now = TickCount();
        if (now - we->caretSince >= blink) {
            PortFocus focus(*we);
            we->caretShown = !we->caretShown;
            we->caretSince = now;
            we->damage.add(we->selection.active, we->selection.active);
            we->flush();
        }
        sleep = blink - (now - we->caretSince);
    }
    if (maxSleep) *maxSleep = sleep;
}

void WEActivate(WEReference we) {
    if (!we || we->active) return;
    PortFocus focus(*we);
    we->active = true;
    qvplat::InlineInput::activated(*we);
    we->caretShown = true;
    we->caretSince = TickCount();
    we->damage.add(we->selectionStart(), we->selectionEnd());
    we->flush();
}

void WEDeactivate(WEReference we) {
    if (!we || !we->active) return;
    PortFocus focus(*we);
    we->confirmMarkedText();
    we->active = false;
    qvplat::InlineInput::deactivated(*we);
    we->damage.add(we->selectionStart(), we->selectionEnd());
    we->flush();
}

Boolean WEIsActive(WEReference we) { return we && we->active; }
