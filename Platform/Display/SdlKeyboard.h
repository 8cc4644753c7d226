#pragma once
// SDL's keys as the platform's: a key's virtual key code by its place on the keyboard (its
// scancode), as the platform numbers keys by place on a US keyboard; the character a key gives
// when it types no text (Return, the arrows, a letter with the command key); and the modifier
// keys' bits. The desktop's shortcut key, Ctrl, is the platform's command key; Alt is the option
// key and the Super (Windows) key the control key. Private to Platform/.

#include <SDL2/SDL_keyboard.h>

#include <optional>

#include "Platform/CoreFoundation/MacTypes.h"

namespace qvplat {

// A text key types through SDL's text input, which sends the text (or an input method's) after
// the key; a control key types nothing there and comes alone.
enum class KeyKind { Text, Control };

struct PlatformKey {
    UInt32 code = 0;
    // A control key's character; a text key's on a US keyboard without shift.
    UniChar character = 0;
    KeyKind kind = KeyKind::Text;
};

// None for the modifier keys and the keys the platform has no code for.
std::optional<PlatformKey> platformKey(SDL_Scancode scancode);
// The key's character when it comes alone: a control key's own, else what the keyboard's layout
// puts on the key (shifted, for a letter) where that is ASCII, else the US keyboard's.
UniChar aloneCharacter(const SDL_Keysym& key, const PlatformKey& platform);
UInt32 platformModifiers(Uint16 sdlModifiers);

}  // namespace qvplat
