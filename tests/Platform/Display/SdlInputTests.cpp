// The desktop window's input through SDL: events pushed into SDL's queue, as the desktop sends
// them, arrive as the platform's at the window and its views through the loop, the routing and
// the standard handlers: presses, drags and releases at the screen point under the mouse (at
// any scale), the wheel, keys with the platform's codes, characters and modifiers, typed text,
// an input method's unconfirmed text as the active input area, and closing the window.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/CoreFoundation/String.h"
#include "Platform/Display/InputEvents.h"
#include "Platform/Events/Event.h"
#include "Platform/HIToolbox/Controls.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Display/SdlTestSupport.h"

namespace {

using eventtest::CallNext;
using eventtest::EventRecorder;
using eventtest::Sequence;
using inputtest::point;
using inputtest::RecordingButton;
using inputtest::ShownWindow;
using qvplat::Event;
using sdltest::pushButton;
using sdltest::pushEditing;
using sdltest::pushKey;
using sdltest::pushMotion;
using sdltest::pushText;
using sdltest::pushWheel;
using sdltest::pushWindowEvent;
using windowtest::rect;

const std::vector<EventTypeSpec> kMouse{
    {kEventClassMouse, kEventMouseDown},       {kEventClassMouse, kEventMouseUp},
    {kEventClassMouse, kEventMouseDragged},    {kEventClassMouse, kEventMouseMoved},
    {kEventClassMouse, kEventMouseWheelMoved},
};
const std::vector<EventTypeSpec> kKeys{
    {kEventClassKeyboard, kEventRawKeyDown},
    {kEventClassKeyboard, kEventRawKeyRepeat},
    {kEventClassKeyboard, kEventRawKeyUp},
};
const std::vector<EventTypeSpec> kInputArea{
    {kEventClassTextInput, kEventTextInputUpdateActiveInputArea}};

std::string modifiersOf(UInt32 modifiers) {
    std::string named;
    if (modifiers & cmdKey) named += " command";
    if (modifiers & shiftKey) named += " shift";
    if (modifiers & alphaLock) named += " caps";
    if (modifiers & optionKey) named += " option";
    if (modifiers & controlKey) named += " control";
    return named;
}

// Text in UTF-8, with control characters as \xNN.
std::string shown(const std::u16string& text) {
    qvplat::Owned<CFStringRef> string(qvplat::String::create(text));
    std::string shownText;
    for (char byte : qvplat::String::toUTF8(string.get())) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(byte));
            shownText += escaped;
        } else {
            shownText += byte;
        }
    }
    return shownText;
}

std::string mouseSeen(const Event& event) {
    const Point where = qvplat::mouseLocation(event);
    std::string seen;
    switch (event.kind()) {
        case kEventMouseWheelMoved: {
            EventMouseWheelAxis axis = 0;
            SInt32 delta = 0;
            event.parameters().get(kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr,
                                   sizeof axis, nullptr, &axis);
            event.parameters().get(kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta,
                                   nullptr, &delta);
            seen = std::string("wheel ") + (axis == kEventMouseWheelAxisX ? "x " : "y ") +
                   std::to_string(delta);
            break;
        }
        case kEventMouseMoved:
            seen = "move";
            break;
        default:
            seen = event.kind() == kEventMouseDown      ? "down"
                   : event.kind() == kEventMouseDragged ? "drag"
                                                        : "up";
            seen += " click " + std::to_string(qvplat::clickCount(event));
    }
    return seen + " at " + std::to_string(where.h) + "," + std::to_string(where.v) +
           modifiersOf(qvplat::keyModifiers(event));
}

std::string keySeen(const Event& event) {
    UInt32 code = 0;
    event.parameters().get(kEventParamKeyCode, typeUInt32, nullptr, sizeof code, nullptr, &code);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(code));
    const char* kind = event.kind() == kEventRawKeyDown     ? "key down "
                       : event.kind() == kEventRawKeyRepeat ? "key repeat "
                                                            : "key up ";
    return kind + std::string(hex) + " '" + shown(qvplat::keyCharacters(event)) + "'" +
           modifiersOf(qvplat::keyModifiers(event));
}

std::string inputAreaSeen(const Event& event) {
    ByteCount size = 0;
    event.parameters().get(kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size,
                           nullptr);
    std::u16string text(size / sizeof(UniChar), u'\0');
    event.parameters().get(kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr,
                           text.data());
    SInt32 fixed = 0;
    event.parameters().get(kEventParamTextInputSendFixLen, typeSInt32, nullptr, sizeof fixed,
                           nullptr, &fixed);
    std::string seen = "area '" + shown(text) + "' fixed " + std::to_string(fixed);
    ByteCount rangesSize = 0;
    if (event.parameters().get(kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr, 0,
                               &rangesSize, nullptr) == noErr) {
        std::vector<char> bytes(rangesSize);
        event.parameters().get(kEventParamTextInputSendHiliteRng, typeTextRangeArray, nullptr,
                               rangesSize, nullptr, bytes.data());
        const auto* ranges = reinterpret_cast<const TextRangeArray*>(bytes.data());
        for (SInt16 i = 0; i < ranges->fNumOfRanges; ++i) {
            const TextRange& range = ranges->fRange[i];
            seen += " " + std::to_string(range.fStart) + "-" + std::to_string(range.fEnd) + ":" +
                    std::to_string(range.fHiliteStyle);
        }
    }
    return seen;
}

// Records what reaches the window, described; mouse events are taken there, so no tracking
// loop takes the ones after them first, and keys go on to the text input path.
class SeenAtWindow {
public:
    SeenAtWindow(WindowRef window, const std::vector<EventTypeSpec>& types,
                 std::string (*describe)(const Event&), OSStatus answer = noErr) {
        recorder_.install(GetWindowEventTarget(window), "seen", CallNext::No, answer, types,
                          [this, describe](EventHandlerCallRef, EventRef event) {
                              seen_.push_back(describe(*event));
                          });
    }
    const Sequence& seen() const { return seen_; }

private:
    EventRecorder recorder_;
    Sequence seen_;
};

// A window on the small screen: its structure at (40, 60), the content 22 points lower.
const Rect kContent = rect(82, 40, 262, 360);

class SdlInputTest : public sdltest::SdlDisplayTest {
protected:
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        sdltest::SdlDisplayTest::TearDown();
    }
};

TEST_F(SdlInputTest, PressesDragsAndReleasesArriveAtTheirScreenPointsWithTheirClickCount) {
    ShownWindow window(kContent);
    SeenAtWindow mouse(window, kMouse, &mouseSeen);
    pushMotion(point(100, 100));
    pushButton(SDL_MOUSEBUTTONDOWN, point(110, 100));
    pushButton(SDL_MOUSEBUTTONUP, point(110, 100));
    pushButton(SDL_MOUSEBUTTONDOWN, point(111, 101));
    pushMotion(point(120, 100));
    pushMotion(point(130, 105));
    pushMotion(point(140, 110));
    pushButton(SDL_MOUSEBUTTONUP, point(140, 110));
    takeDesktopEvents();
    EXPECT_EQ(mouse.seen(), (Sequence{"move at 100,100", "down click 1 at 110,100",
                                      "up click 1 at 110,100", "down click 2 at 111,101",
                                      "drag click 2 at 140,110", "up click 2 at 140,110"}))
        << "a run of moves is one move to where the last ends";
}

TEST_F(SdlInputTest, OnlyTheLeftButtonIsThePlatformsButton) {
    ShownWindow window(kContent);
    SeenAtWindow mouse(window, kMouse, &mouseSeen);
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
        pushButton(SDL_MOUSEBUTTONDOWN, point(110, 100), button);
        pushButton(SDL_MOUSEBUTTONUP, point(110, 100), button);
    }
    takeDesktopEvents();
    EXPECT_EQ(mouse.seen(), Sequence{});
}

TEST_F(SdlInputTest, TheButtonLetsGoWhereTheMouseWasWhenTheWindowLosesTheFocus) {
    ShownWindow window(kContent);
    SeenAtWindow mouse(window, kMouse, &mouseSeen);
    pushButton(SDL_MOUSEBUTTONDOWN, point(110, 100));
    pushMotion(point(150, 120));
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    takeDesktopEvents();
    EXPECT_EQ(mouse.seen(), (Sequence{"down click 1 at 110,100", "drag click 1 at 150,120",
                                      "up click 1 at 150,120"}));
}

TEST_F(SdlInputTest, AtTwoPixelsAPointAClickPressesTheButtonUnderItWithTheKeysHeld) {
    open("dummy", 2);
    ShownWindow window(kContent);
    RecordingButton button(window.content(), CGRectMake(20, 30, 80, 20));
    const Point centre = screenCenterOf(button);
    const Point inWindow = windowPoint(centre);
    EXPECT_EQ(inWindow.h, 2 * centre.h + 1);
    SDL_SetModState(KMOD_LSHIFT);
    pushButton(SDL_MOUSEBUTTONDOWN, inWindow);
    pushButton(SDL_MOUSEBUTTONUP, inWindow);
    takeDesktopEvents();
    EXPECT_EQ(button.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
    EXPECT_EQ(button.hitModifiers(), static_cast<UInt32>(shiftKey));
}

TEST_F(SdlInputTest, TheWheelTurnsAtTheMouseEachAxisByItselfAndLeftwardsIsPositive) {
    ShownWindow window(kContent);
    SeenAtWindow mouse(window, kMouse, &mouseSeen);
    pushWheel(1, 2, point(120, 130));
    pushWheel(0, 3, point(120, 130), SDL_MOUSEWHEEL_FLIPPED);
    takeDesktopEvents();
    EXPECT_EQ(mouse.seen(),
              (Sequence{"wheel y 2 at 120,130", "wheel x -1 at 120,130", "wheel y -3 at 120,130"}));
}

struct KeyCase {
    const char* label;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 modifiers;
    const char* text;  // what SDL's text input sends after the key; null for none
    std::string seen;  // the press the platform receives
};
using qvtest::PrintTo;

class SdlKeyTest : public SdlInputTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyTest, TheKeyArrivesWithThePlatformsCodeCharacterAndModifiers) {
    const KeyCase& c = GetParam();
    ShownWindow window(kContent);
    SeenAtWindow keys(window, kKeys, &keySeen, eventNotHandledErr);
    pushKey(SDL_KEYDOWN, c.scancode, c.sym, c.modifiers);
    if (c.text) pushText(c.text);
    pushKey(SDL_KEYUP, c.scancode, c.sym, c.modifiers);
    takeDesktopEvents();
    const std::string release = "key up" + c.seen.substr(std::string("key down").size());
    EXPECT_EQ(keys.seen(), (Sequence{c.seen, release}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    testing::Values(
        KeyCase{"a letter", SDL_SCANCODE_A, SDLK_a, 0, "a", "key down 0x00 'a'"},
        KeyCase{"a shifted letter", SDL_SCANCODE_S, SDLK_s, KMOD_LSHIFT, "S",
                "key down 0x01 'S' shift"},
        KeyCase{"caps lock", SDL_SCANCODE_D, SDLK_d, KMOD_CAPS, "D", "key down 0x02 'D' caps"},
        KeyCase{"a digit", SDL_SCANCODE_1, SDLK_1, 0, "1", "key down 0x12 '1'"},
        KeyCase{"the space bar", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, " ", "key down 0x31 ' '"},
        KeyCase{"a keypad digit", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, "7", "key down 0x59 '7'"},
        KeyCase{"the yen key types what the layout gives", SDL_SCANCODE_INTERNATIONAL3,
                SDLK_UNKNOWN, 0, "\xC2\xA5", "key down 0x5D '\xC2\xA5'"},
        KeyCase{"option with a letter", SDL_SCANCODE_E, SDLK_e, KMOD_LALT, "e",
                "key down 0x0E 'e' option"},
        KeyCase{"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr, "key down 0x24 '\\x0D'"},
        KeyCase{"Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, nullptr, "key down 0x4C '\\x03'"},
        KeyCase{"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr,
                "key down 0x30 '\\x09' shift"},
        KeyCase{"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, nullptr, "key down 0x35 '\\x1B'"},
        KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, nullptr,
                "key down 0x33 '\\x08'"},
        KeyCase{"forward delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, nullptr,
                "key down 0x75 '\\x7F'"},
        KeyCase{"the left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, nullptr,
                "key down 0x7B '\\x1C'"},
        KeyCase{"the up arrow with option", SDL_SCANCODE_UP, SDLK_UP, KMOD_RALT, nullptr,
                "key down 0x7E '\\x1E' option"},
        KeyCase{"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, nullptr, "key down 0x73 '\\x01'"},
        KeyCase{"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, nullptr,
                "key down 0x79 '\\x0C'"},
        KeyCase{"F5", SDL_SCANCODE_F5, SDLK_F5, 0, nullptr, "key down 0x60 '\\x10'"},
        KeyCase{"Ctrl is the command key", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, nullptr,
                "key down 0x08 'c' command"},
        KeyCase{"command and shift make a capital", SDL_SCANCODE_Z, SDLK_z,
                KMOD_RCTRL | KMOD_LSHIFT, nullptr, "key down 0x06 'Z' command shift"},
        KeyCase{"the code is the key's place, the character the layout's", SDL_SCANCODE_Q, SDLK_a,
                KMOD_LCTRL, nullptr, "key down 0x0C 'a' command"},
        KeyCase{"Super is the control key", SDL_SCANCODE_K, SDLK_k, KMOD_LGUI, nullptr,
                "key down 0x28 'k' control"}));

TEST_F(SdlInputTest, AHeldKeyRepeatsAndIsReleasedOnce) {
    ShownWindow window(kContent);
    SeenAtWindow keys(window, kKeys, &keySeen, eventNotHandledErr);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, 0);
    pushText("x");
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, 0, true);
    pushText("x");
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, true);
    pushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0);
    pushKey(SDL_KEYUP, SDL_SCANCODE_X, SDLK_x, 0);
    takeDesktopEvents();
    EXPECT_EQ(keys.seen(),
              (Sequence{"key down 0x07 'x'", "key repeat 0x07 'x'", "key down 0x7C '\\x1D'",
                        "key repeat 0x7C '\\x1D'", "key up 0x7C '\\x1D'", "key up 0x07 'x'"}));
}

TEST_F(SdlInputTest, AKeyWhoseTextNeverComesAndTheModifierKeysArriveAsNothing) {
    ShownWindow window(kContent);
    SeenAtWindow keys(window, kKeys, &keySeen, eventNotHandledErr);
    // A dead key, or one an input method took: SDL sends the key and no text.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0);
    pushKey(SDL_KEYUP, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0);
    takeDesktopEvents();
    EXPECT_EQ(keys.seen(), Sequence{});
}

TEST_F(SdlInputTest, TypedTextReachesTheFocusedViewAndReturnTheDefaultButton) {
    ShownWindow window(kContent);
    RecordingButton field(window.content(), CGRectMake(10, 10, 200, 20));
    RecordingButton ok(window.content(), CGRectMake(200, 100, 80, 20));
    field.takesFocus = true;
    SetKeyboardFocus(window, field, kControlFocusNextPart);
    SetWindowDefaultButton(window, ok);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_H, SDLK_h, 0);
    pushText("h");
    pushKey(SDL_KEYUP, SDL_SCANCODE_H, SDLK_h, 0);
    // An input method's text that comes with no key of its own.
    pushText("\xE6\x97\xA5\xE6\x9C\xAC");
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
    pushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
    takeDesktopEvents();
    EXPECT_EQ(field.seen(), (Sequence{"text h", "text ??"}));
    EXPECT_EQ(ok.seen(), (Sequence{"hilite 10", "hilite 0", "hit 10"}));
}

struct EditingCase {
    const char* label;
    const char* text;
    int start;
    int length;
    std::string seen;
};

class SdlEditingTest : public SdlInputTest, public testing::WithParamInterface<EditingCase> {};

// kTSMHilite: 1 caret, 2 raw text, 4 converted text, 5 selected converted text.
TEST_P(SdlEditingTest, UnconfirmedTextIsTheActiveInputAreaWithItsStretchesAndCaret) {
    const EditingCase& c = GetParam();
    ShownWindow window(kContent);
    SeenAtWindow areas(window, kInputArea, &inputAreaSeen);
    pushEditing(c.text, c.start, c.length);
    takeDesktopEvents();
    EXPECT_EQ(areas.seen(), Sequence{c.seen});
}

INSTANTIATE_TEST_SUITE_P(
    Editing, SdlEditingTest,
    testing::Values(EditingCase{"raw text with the caret at its end", "\xE3\x81\xAB\xE3\x81\xBB", 2,
                                0, "area '\xE3\x81\xAB\xE3\x81\xBB' fixed 0 0-4:2 4-4:1"},
                    EditingCase{"the caret inside", "\xE3\x81\xAB\xE3\x81\xBB", 1, 0,
                                "area '\xE3\x81\xAB\xE3\x81\xBB' fixed 0 0-4:2 2-2:1"},
                    EditingCase{
                        "a clause being converted", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 1, 2,
                        "area '\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E' fixed 0 0-2:4 2-6:5 6-6:1"},
                    EditingCase{"a character beyond the BMP counts two units",
                                "\xF0\xA0\x80\x8B"
                                "a",
                                1, 1,
                                "area '\xF0\xA0\x80\x8B"
                                "a' fixed 0 0-4:4 4-6:5 6-6:1"}));

TEST_F(SdlInputTest, TheMethodsTextConfirmsTheAreaAndAnEmptyAreaEndsItOnce) {
    ShownWindow window(kContent);
    SeenAtWindow areas(window, kInputArea, &inputAreaSeen);
    SeenAtWindow keys(window, kKeys, &keySeen, eventNotHandledErr);
    pushEditing("\xE3\x81\xAB", 1, 0);
    pushText("\xE4\xBA\x8C");
    pushEditing("\xE3\x81\xAF", 1, 0);
    pushEditing("", 0, 0);
    pushEditing("", 0, 0);
    takeDesktopEvents();
    EXPECT_EQ(areas.seen(),
              (Sequence{"area '\xE3\x81\xAB' fixed 0 0-2:2 2-2:1", "area '\xE4\xBA\x8C' fixed -1",
                        "area '\xE3\x81\xAF' fixed 0 0-2:2 2-2:1", "area '' fixed 0"}));
    EXPECT_EQ(keys.seen(), Sequence{}) << "confirmed text is no key press";
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsTheApplicationLoop) {
    bool quitByTimer = false;
    EventLoopTimerRef guard = nullptr;
    InstallEventLoopTimer(
        GetMainEventLoop(), 5.0, 0,
        [](EventLoopTimerRef, void* flag) {
            *static_cast<bool*>(flag) = true;
            QuitApplicationEventLoop();
        },
        &quitByTimer, &guard);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sdltest::push(quit);
    RunApplicationEventLoop();
    RemoveEventLoopTimer(guard);
    EXPECT_FALSE(quitByTimer) << "the loop ran on until the guard's timer";
}

}  // namespace
