#pragma once
// A desktop window's input as a person's: SDL's mouse, wheel, key, text and text-editing events
// become the platform's, posted to the main queue as the scripted input posts its steps and
// routed when the loop takes them. The left button is the platform's one button; a press, the
// drags while it is held and its release carry the click count, counted as the scripted input
// counts. A control key (Return, the arrows, any key with the command key) comes as a key press
// at once; a text key waits for SDL's text, which then comes as the key's press with its text,
// so that text reaches the focus through the keys' path (the default button, Tab, text input).
// An input method's unconfirmed text becomes the platform's active input area, updated as it
// changes and confirmed with the text the method sends at the end; text that comes with no key
// (a method's, a compose sequence's) is a key press of its own. Closing the window asks the
// application to quit, as its Quit item would. Private to Platform/.

#include <SDL2/SDL_events.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Display/ClickCounter.h"
#include "Platform/Display/ScreenPlacement.h"

namespace qvplat {

class SdlInput {
public:
    // Posts what the event is to the platform, if anything. `placement` finds the screen point
    // under a point of the window.
    void take(const SDL_Event& event, const ScreenPlacement& placement);
    // The window lost the keyboard and the mouse: a held button lets go where the mouse was,
    // so that a loop following it ends.
    void focusLost();

private:
    struct HeldKey {
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
        UInt32 code = 0;
        UInt32 modifiers = 0;
        std::u16string text{};
    };

    void mouseButton(const SDL_MouseButtonEvent& button, const ScreenPlacement& placement);
    void mouseMotion(const SDL_MouseMotionEvent& motion, const ScreenPlacement& placement);
    void wheel(const SDL_MouseWheelEvent& wheel, const ScreenPlacement& placement);
    void keyDown(const SDL_KeyboardEvent& key);
    void keyUp(const SDL_KeyboardEvent& key);
    void text(const char* utf8);
    void editing(const char* utf8, int start, int length);
    void release(Point where, UInt32 modifiers);

    ClickCounter clicks_;
    bool buttonDown_ = false;
    Point mouseAt_{};
    UInt32 clickCount_ = 0;
    // A text key pressed, waiting for its text.
    std::optional<HeldKey> typing_;
    bool repeating_ = false;
    // Keys whose press was posted, for their releases.
    std::vector<HeldKey> held_;
    bool composing_ = false;
};

}  // namespace qvplat
