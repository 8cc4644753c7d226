#pragma once
// A person's input given as a script: mouse presses, drags, releases and turns of the wheel at
// screen points, key presses and typed text, played through the event loop. Each step is taken
// when the loop would wait with nothing to do, a little after the step before it (kStepInterval
// of the loop's clock, as a person's hand would take), and becomes the platform's events, posted
// to the main queue and routed when the loop takes them. Tests drive the program this way, and
// the host application plays its scripted sessions through it.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Display/ClickCounter.h"
#include "Platform/Events/EventLoop.h"

namespace qvplat {

// A key by the character it types and the keyboard's code for it.
struct Key {
    UniChar character;
    UInt32 code;
};

inline constexpr Key kReturnKey{0x0D, 36};
inline constexpr Key kEnterKey{0x03, 76};
inline constexpr Key kEscapeKey{0x1B, 53};
inline constexpr Key kTabKey{0x09, 48};
inline constexpr Key kSpaceKey{0x20, 49};
inline constexpr Key kPeriodKey{'.', 47};
inline constexpr Key kBackspaceKey{0x08, 51};
inline constexpr Key kForwardDeleteKey{0x7F, 117};
inline constexpr Key kLeftArrowKey{0x1C, 123};
inline constexpr Key kRightArrowKey{0x1D, 124};
inline constexpr Key kUpArrowKey{0x1E, 126};
inline constexpr Key kDownArrowKey{0x1F, 125};
inline constexpr Key kPageUpKey{0x0B, 116};
inline constexpr Key kPageDownKey{0x0C, 121};

inline constexpr Nanoseconds kStepInterval = 50'000'000;

class ScriptedInput final : public InputSource {
public:
    // Made and installed as the main loop's input source on first use; what waited for input
    // before it is asked while the script is empty.
    static ScriptedInput& the();

    void mouseDown(Point where, UInt32 modifiers = 0);
    // A drag while the button is held, a move otherwise.
    void mouseDrag(Point where);
    void mouseUp(Point where, UInt32 modifiers = 0);
    void click(Point where, UInt32 modifiers = 0);
    // A turn of the wheel by `delta` along the axis, with the mouse at `where`.
    void scrollWheel(Point where, EventMouseWheelAxis axis, SInt32 delta, UInt32 modifiers = 0);
    // A press and a release.
    void keyDown(UniChar character, UInt32 keyCode, UInt32 modifiers = 0);
    void keyDown(Key key, UInt32 modifiers = 0) { keyDown(key.character, key.code, modifiers); }
    // Each character as a key press (a surrogate pair is one character); a character outside
    // ASCII has no one-byte character code (0) and comes as Unicode only.
    void typeText(std::u16string_view text);
    // An input method at work: the text it composes now, raw (as read) or converted, and then
    // the text it confirms, which is fixed whole. Each is one update of the active input area.
    enum class Composition { Raw, Converted };
    void compose(std::u16string_view text, Composition composition = Composition::Raw);
    void confirm(std::u16string_view text);
    // Nothing for a while: a held button stays held.
    void pause(Nanoseconds duration);

    // Steps not yet taken; a click and a key press are two steps each.
    std::size_t pending() const { return steps_.size(); }
    // Forgets the script, the held button and the clicks counted so far.
    void clear();

    void waitForInput(Nanoseconds deadline) override;

private:
    enum class Action { MouseDown, MouseDrag, MouseUp, Wheel, KeyDown, KeyUp, InputMethod, Pause };
    struct Step {
        Action action = Action::MouseDown;
        Point where{};
        UInt32 modifiers = 0;
        std::u16string text{};
        UInt32 keyCode = 0;
        EventMouseWheelAxis axis = kEventMouseWheelAxisY;
        SInt32 delta = 0;
        // An input method's update: how much of the text is fixed, how the rest is shown.
        std::size_t fixed = 0;
        SInt16 hiliteStyle = 0;
        // How long after the step before it this one is taken.
        Nanoseconds delay = kStepInterval;
    };

    ScriptedInput() = default;
    void add(Step step) { steps_.push_back(std::move(step)); }
    Nanoseconds dueTime(const Step& step, Nanoseconds now) const;
    void take(const Step& step);
    void postMouse(UInt32 kind, const Step& step, UInt32 clickCount);
    void postKey(UInt32 kind, const Step& step);
    // A script that ends with the button held lets go where the mouse is, so a loop
    // tracking the mouse does not wait for ever.
    void releaseHeldButton();

    std::deque<Step> steps_;
    InputSource* previous_ = nullptr;
    std::optional<Nanoseconds> lastStep_;
    bool buttonDown_ = false;
    Point buttonAt_{};
    UInt32 buttonModifiers_ = 0;
    UInt32 clickCount_ = 0;
    ClickCounter clicks_;
};

}  // namespace qvplat
