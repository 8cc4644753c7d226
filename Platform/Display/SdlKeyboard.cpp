#include "Platform/Display/SdlKeyboard.h"

#include <algorithm>
#include <iterator>

#include "Platform/Events/CarbonEvents.h"

namespace qvplat {
namespace {

// The characters of keys that type no text.
enum : UniChar {
    kHomeChar = 0x01,
    kEnterChar = 0x03,
    kEndChar = 0x04,
    kHelpChar = 0x05,
    kBackspaceChar = 0x08,
    kTabChar = 0x09,
    kPageUpChar = 0x0B,
    kPageDownChar = 0x0C,
    kReturnChar = 0x0D,
    kFunctionKeyChar = 0x10,
    kEscapeChar = 0x1B,
    kClearChar = 0x1B,
    kLeftArrowChar = 0x1C,
    kRightArrowChar = 0x1D,
    kUpArrowChar = 0x1E,
    kDownArrowChar = 0x1F,
    kForwardDeleteChar = 0x7F,
};

struct KeyRow {
    SDL_Scancode scancode;
    PlatformKey key;
};

constexpr KeyRow text(SDL_Scancode scancode, UInt32 code, char character) {
    return {scancode, {.code = code, .character = static_cast<UniChar>(character)}};
}

constexpr KeyRow control(SDL_Scancode scancode, UInt32 code, UniChar character) {
    return {scancode, {.code = code, .character = character, .kind = KeyKind::Control}};
}

constexpr KeyRow kKeys[] = {
    text(SDL_SCANCODE_A, 0x00, 'a'),
    text(SDL_SCANCODE_S, 0x01, 's'),
    text(SDL_SCANCODE_D, 0x02, 'd'),
    text(SDL_SCANCODE_F, 0x03, 'f'),
    text(SDL_SCANCODE_H, 0x04, 'h'),
    text(SDL_SCANCODE_G, 0x05, 'g'),
    text(SDL_SCANCODE_Z, 0x06, 'z'),
    text(SDL_SCANCODE_X, 0x07, 'x'),
    text(SDL_SCANCODE_C, 0x08, 'c'),
    text(SDL_SCANCODE_V, 0x09, 'v'),
    text(SDL_SCANCODE_NONUSBACKSLASH, 0x0A, '<'),
    text(SDL_SCANCODE_B, 0x0B, 'b'),
    text(SDL_SCANCODE_Q, 0x0C, 'q'),
    text(SDL_SCANCODE_W, 0x0D, 'w'),
    text(SDL_SCANCODE_E, 0x0E, 'e'),
    text(SDL_SCANCODE_R, 0x0F, 'r'),
    text(SDL_SCANCODE_Y, 0x10, 'y'),
    text(SDL_SCANCODE_T, 0x11, 't'),
    text(SDL_SCANCODE_1, 0x12, '1'),
    text(SDL_SCANCODE_2, 0x13, '2'),
    text(SDL_SCANCODE_3, 0x14, '3'),
    text(SDL_SCANCODE_4, 0x15, '4'),
    text(SDL_SCANCODE_6, 0x16, '6'),
    text(SDL_SCANCODE_5, 0x17, '5'),
    text(SDL_SCANCODE_EQUALS, 0x18, '='),
    text(SDL_SCANCODE_9, 0x19, '9'),
    text(SDL_SCANCODE_7, 0x1A, '7'),
    text(SDL_SCANCODE_MINUS, 0x1B, '-'),
    text(SDL_SCANCODE_8, 0x1C, '8'),
    text(SDL_SCANCODE_0, 0x1D, '0'),
    text(SDL_SCANCODE_RIGHTBRACKET, 0x1E, ']'),
    text(SDL_SCANCODE_O, 0x1F, 'o'),
    text(SDL_SCANCODE_U, 0x20, 'u'),
    text(SDL_SCANCODE_LEFTBRACKET, 0x21, '['),
    text(SDL_SCANCODE_I, 0x22, 'i'),
    text(SDL_SCANCODE_P, 0x23, 'p'),
    control(SDL_SCANCODE_RETURN, 0x24, kReturnChar),
    text(SDL_SCANCODE_L, 0x25, 'l'),
    text(SDL_SCANCODE_J, 0x26, 'j'),
    text(SDL_SCANCODE_APOSTROPHE, 0x27, '\''),
    text(SDL_SCANCODE_K, 0x28, 'k'),
    text(SDL_SCANCODE_SEMICOLON, 0x29, ';'),
    text(SDL_SCANCODE_BACKSLASH, 0x2A, '\\'),
    text(SDL_SCANCODE_COMMA, 0x2B, ','),
    text(SDL_SCANCODE_SLASH, 0x2C, '/'),
    text(SDL_SCANCODE_N, 0x2D, 'n'),
    text(SDL_SCANCODE_M, 0x2E, 'm'),
    text(SDL_SCANCODE_PERIOD, 0x2F, '.'),
    control(SDL_SCANCODE_TAB, 0x30, kTabChar),
    text(SDL_SCANCODE_SPACE, 0x31, ' '),
    text(SDL_SCANCODE_GRAVE, 0x32, '`'),
    control(SDL_SCANCODE_BACKSPACE, 0x33, kBackspaceChar),
    control(SDL_SCANCODE_ESCAPE, 0x35, kEscapeChar),
    text(SDL_SCANCODE_KP_PERIOD, 0x41, '.'),
    text(SDL_SCANCODE_KP_MULTIPLY, 0x43, '*'),
    text(SDL_SCANCODE_KP_PLUS, 0x45, '+'),
    control(SDL_SCANCODE_NUMLOCKCLEAR, 0x47, kClearChar),
    text(SDL_SCANCODE_KP_DIVIDE, 0x4B, '/'),
    control(SDL_SCANCODE_KP_ENTER, 0x4C, kEnterChar),
    text(SDL_SCANCODE_KP_MINUS, 0x4E, '-'),
    text(SDL_SCANCODE_KP_EQUALS, 0x51, '='),
    text(SDL_SCANCODE_KP_0, 0x52, '0'),
    text(SDL_SCANCODE_KP_1, 0x53, '1'),
    text(SDL_SCANCODE_KP_2, 0x54, '2'),
    text(SDL_SCANCODE_KP_3, 0x55, '3'),
    text(SDL_SCANCODE_KP_4, 0x56, '4'),
    text(SDL_SCANCODE_KP_5, 0x57, '5'),
    text(SDL_SCANCODE_KP_6, 0x58, '6'),
    text(SDL_SCANCODE_KP_7, 0x59, '7'),
    text(SDL_SCANCODE_KP_8, 0x5B, '8'),
    text(SDL_SCANCODE_KP_9, 0x5C, '9'),
    // A Japanese keyboard's yen and underscore keys, and the Eisu and Kana keys beside the
    // space bar where a PC's keyboard has Muhenkan and Henkan.
    text(SDL_SCANCODE_INTERNATIONAL3, 0x5D, '\\'),
    text(SDL_SCANCODE_INTERNATIONAL1, 0x5E, '_'),
    text(SDL_SCANCODE_KP_COMMA, 0x5F, ','),
    control(SDL_SCANCODE_INTERNATIONAL5, 0x66, kFunctionKeyChar),
    control(SDL_SCANCODE_LANG2, 0x66, kFunctionKeyChar),
    control(SDL_SCANCODE_INTERNATIONAL4, 0x68, kFunctionKeyChar),
    control(SDL_SCANCODE_LANG1, 0x68, kFunctionKeyChar),
    control(SDL_SCANCODE_F1, 0x7A, kFunctionKeyChar),
    control(SDL_SCANCODE_F2, 0x78, kFunctionKeyChar),
    control(SDL_SCANCODE_F3, 0x63, kFunctionKeyChar),
    control(SDL_SCANCODE_F4, 0x76, kFunctionKeyChar),
    control(SDL_SCANCODE_F5, 0x60, kFunctionKeyChar),
    control(SDL_SCANCODE_F6, 0x61, kFunctionKeyChar),
    control(SDL_SCANCODE_F7, 0x62, kFunctionKeyChar),
    control(SDL_SCANCODE_F8, 0x64, kFunctionKeyChar),
    control(SDL_SCANCODE_F9, 0x65, kFunctionKeyChar),
    control(SDL_SCANCODE_F10, 0x6D, kFunctionKeyChar),
    control(SDL_SCANCODE_F11, 0x67, kFunctionKeyChar),
    control(SDL_SCANCODE_F12, 0x6F, kFunctionKeyChar),
    control(SDL_SCANCODE_F13, 0x69, kFunctionKeyChar),
    control(SDL_SCANCODE_F14, 0x6B, kFunctionKeyChar),
    control(SDL_SCANCODE_F15, 0x71, kFunctionKeyChar),
    // A PC's Insert key stands where the platform's keyboards have Help.
    control(SDL_SCANCODE_INSERT, 0x72, kHelpChar),
    control(SDL_SCANCODE_HELP, 0x72, kHelpChar),
    control(SDL_SCANCODE_HOME, 0x73, kHomeChar),
    control(SDL_SCANCODE_PAGEUP, 0x74, kPageUpChar),
    control(SDL_SCANCODE_DELETE, 0x75, kForwardDeleteChar),
    control(SDL_SCANCODE_END, 0x77, kEndChar),
    control(SDL_SCANCODE_PAGEDOWN, 0x79, kPageDownChar),
    control(SDL_SCANCODE_LEFT, 0x7B, kLeftArrowChar),
    control(SDL_SCANCODE_RIGHT, 0x7C, kRightArrowChar),
    control(SDL_SCANCODE_DOWN, 0x7D, kDownArrowChar),
    control(SDL_SCANCODE_UP, 0x7E, kUpArrowChar),
};

}  // namespace

std::optional<PlatformKey> platformKey(SDL_Scancode scancode) {
    const auto* row =
        std::find_if(std::begin(kKeys), std::end(kKeys),
                     [scancode](const KeyRow& key) { return key.scancode == scancode; });
    if (row == std::end(kKeys)) return std::nullopt;
    return row->key;
}

UniChar aloneCharacter(const SDL_Keysym& key, const PlatformKey& platform) {
    if (platform.kind == KeyKind::Control) return platform.character;
    UniChar character =
        key.sym >= 0x20 && key.sym < 0x7F ? static_cast<UniChar>(key.sym) : platform.character;
    if ((key.mod & KMOD_SHIFT) && character >= 'a' && character <= 'z') character -= 'a' - 'A';
    return character;
}

UInt32 platformModifiers(Uint16 sdlModifiers) {
    UInt32 modifiers = 0;
    if (sdlModifiers & KMOD_CTRL) modifiers |= cmdKey;
    if (sdlModifiers & KMOD_SHIFT) modifiers |= shiftKey;
    if (sdlModifiers & KMOD_CAPS) modifiers |= alphaLock;
    if (sdlModifiers & KMOD_ALT) modifiers |= optionKey;
    if (sdlModifiers & KMOD_GUI) modifiers |= controlKey;
    return modifiers;
}

}  // namespace qvplat
