/*
 * Turns script text into steps and plays them from a repeating timer. Parsing stops at the first
 * bad line and prefixes its number to the message, so a HostScript that comes back is complete.
 * The player takes at most one step per tick, and first waits until the scripted input has nothing
 * pending and the main event queue has drained or its time is up. When the steps run out or one
 * fails, the timer is removed and the callback is called. The timer holds a plain pointer to the
 * player, which therefore removes it on destruction.
 */
#include "Host/HostScript.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "Platform/Display/ScreenImage.h"
#include "Platform/Display/ScriptedInput.h"

namespace {

using Kind = ScriptStep::Kind;

// How often the player looks whether the step before is done; well under a person's pace.
constexpr EventTimerInterval kTickInterval = 0.005;
// A loop of its own that takes only some kinds of input (a menu being tracked takes key
// presses, not releases) leaves the rest queued until it ends; the script goes on after this
// long rather than wait for it.
constexpr EventTime kLongestSettling = 0.25;

const std::map<std::string, Kind> kVerbs = {
    {"click", Kind::Click},     {"press", Kind::Press},           {"drag", Kind::Drag},
    {"release", Kind::Release}, {"scroll", Kind::Scroll},         {"key", Kind::Key},
    {"type", Kind::Type},       {"compose", Kind::Compose},       {"confirm", Kind::Confirm},
    {"wait", Kind::Wait},       {"screenshot", Kind::Screenshot},
};

const std::map<std::string, UInt32> kModifiers = {
    {"cmd", cmdKey},
    {"shift", shiftKey},
    {"option", optionKey},
    {"control", controlKey},
};

const std::map<std::string, qvplat::Key> kNamedKeys = {
    {"return", qvplat::kReturnKey},        {"enter", qvplat::kEnterKey},
    {"escape", qvplat::kEscapeKey},        {"tab", qvplat::kTabKey},
    {"space", qvplat::kSpaceKey},          {"backspace", qvplat::kBackspaceKey},
    {"delete", qvplat::kForwardDeleteKey}, {"left", qvplat::kLeftArrowKey},
    {"right", qvplat::kRightArrowKey},     {"up", qvplat::kUpArrowKey},
    {"down", qvplat::kDownArrowKey},
};

// The keyboard's codes of the letters, digits and punctuation a command key names.
constexpr const char* kKeyboardRows =
    "asdfhgzxcv\x01"
    "bqweryt123465=97-80]ou[ip\x01lj'k;\\,/nm.";

// A character's index in kKeyboardRows is its key code: 'a' gives 0 and 'b' gives 11. The \x01
// entries hold the places of codes 10 and 36, so dropping one would shift the codes after it.
// Capitals are folded first, as the rows hold small letters.
std::optional<UInt32> codeOfCharacter(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (UInt32 code = 0; kKeyboardRows[code]; ++code) {
        if (kKeyboardRows[code] == c) return code;
    }
    return std::nullopt;
}

std::u16string utf16(const std::string& text) {
    CFStringRef string =
        CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false);
    // Bytes that make no string, such as malformed UTF-8, give an empty result, which parseLine
    // reports as missing text.
    if (!string) return {};
    std::u16string units(static_cast<std::size_t>(CFStringGetLength(string)), u'\0');
    CFStringGetCharacters(string, CFRange{0, static_cast<CFIndex>(units.size())},
                          reinterpret_cast<UniChar*>(units.data()));
    CFRelease(string);
    return units;
}

// The rest of the line after the verb and one blank, as it is.
std::string restOf(const std::string& line, const std::string& verb) {
    // The caller has cut the leading blanks, so the verb is found at 0. Of "type  hi" with two
    // blanks one is dropped and the text is " hi".
    std::size_t start = line.find(verb) + verb.size();
    if (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    return line.substr(start);
}

bool readModifiers(std::istringstream& words, UInt32& modifiers, std::string& bad) {
    std::string word;
    // Reads to the end of the line, so a surplus word after a step's arguments is refused as an
    // unknown modifier. No words at all leave the modifiers at 0.
    while (words >> word) {
        auto found = kModifiers.find(word);
        if (found == kModifiers.end()) {
            bad = word;
            return false;
        }
        modifiers |= found->second;
    }
    return true;
}

bool readPoint(std::istringstream& words, Point& where) {
    int h = 0;
    int v = 0;
    // A script gives the horizontal coordinate first, whereas Point has v first; the named fields
    // keep the two from being swapped.
    if (!(words >> h >> v)) return false;
    where = Point{.v = static_cast<short>(v), .h = static_cast<short>(h)};
    return true;
}

// One line's step; the error says what is wrong with it.
std::optional<ScriptStep> parseLine(const std::string& line, std::string& error) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    auto kind = kVerbs.find(verb);
    if (kind == kVerbs.end()) {
        error = "unknown step \"" + verb + "\"";
        return std::nullopt;
    }
    ScriptStep step;
    step.kind = kind->second;
    std::string bad;
    switch (step.kind) {
        case Kind::Click:
        case Kind::Press:
        case Kind::Drag:
        case Kind::Release:
            if (!readPoint(words, step.where)) {
                error = verb + " needs a point: X Y";
                return std::nullopt;
            }
            break;
        case Kind::Scroll:
            if (!readPoint(words, step.where) || !(words >> step.delta)) {
                error = "scroll needs a point and a distance: X Y DELTA";
                return std::nullopt;
            }
            break;
        case Kind::Key: {
            std::string name;
            if (!(words >> name)) {
                error = "key needs a key: a name or one character";
                return std::nullopt;
            }
            // Names are tried before single characters. A successful read leaves at least one
            // character in the name, so name[0] exists, and the size test then turns away longer
            // words such as "ab".
            if (auto named = kNamedKeys.find(name); named != kNamedKeys.end()) {
                step.character = named->second.character;
                step.keyCode = named->second.code;
            } else if (std::optional<UInt32> code = codeOfCharacter(name[0]);
                       name.size() == 1 && code) {
                // The character keeps its case while the code does not depend on it: "A" gives the
                // character 'A' with code 0, the same code as "a".
                step.character = static_cast<UniChar>(name[0]);
                step.keyCode = *code;
            } else {
                error = "no key \"" + name + "\"";
                return std::nullopt;
            }
            break;
        }
        case Kind::Type:
        case Kind::Compose:
        case Kind::Confirm:
            step.text = utf16(restOf(line, verb));
            if (step.text.empty()) {
                error = verb + " needs text";
                return std::nullopt;
            }
            // Returns before the modifiers are read, because the text takes the whole rest of the
            // line: "type a cmd" types "a cmd".
            return step;
        case Kind::Wait:
            if (!(words >> step.milliseconds)) {
                error = "wait needs milliseconds";
                return std::nullopt;
            }
            return step;
        case Kind::Screenshot:
            step.file = restOf(line, verb);
            if (step.file.empty()) {
                error = "screenshot needs a file";
                return std::nullopt;
            }
            return step;
    }
    if (!readModifiers(words, step.modifiers, bad)) {
        error = "no modifier \"" + bad + "\"";
        return std::nullopt;
    }
    return step;
}

}  // namespace

std::optional<HostScript> HostScript::parse(const std::string& text, std::string& error) {
    HostScript script;
    std::istringstream lines(text);
    std::string line;
    // Blank lines and comments are counted although they give no step, so the number matches what
    // an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline stops at the line feed, so a file with CR LF endings leaves the CR here; it
        // would otherwise become part of a typed text or a file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string problem;
        // Only leading blanks are cut. Blanks at the end stay, and count as part of a text or file
        // name.
        std::optional<ScriptStep> step = parseLine(line.substr(first), problem);
        if (!step) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        step->line = number;
        script.steps.push_back(std::move(*step));
    }
    return script;
}

std::optional<HostScript> HostScript::read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

ScriptPlayer::ScriptPlayer(HostScript script, void (*done)(void*), void* context)
    : script_(std::move(script)), done_(done), context_(context) {
    // The first tick is due at once and then every 5 ms, but it comes from the event loop, not
    // from within the constructor.
    InstallEventLoopTimer(GetMainEventLoop(), 0, kTickInterval, tick, this, &timer_);
}

ScriptPlayer::~ScriptPlayer() {
    if (timer_) RemoveEventLoopTimer(timer_);
}

void ScriptPlayer::tick(EventLoopTimerRef, void* self) {
    auto* player = static_cast<ScriptPlayer*>(self);
    // Input still pending clears the clock, so the quarter second is counted from the first tick
    // that finds none pending, however long a wait or a typed text takes.
    if (qvplat::ScriptedInput::the().pending() != 0) {
        player->settling_.reset();
        return;
    }
    const EventTime now = GetCurrentEventTime();
    if (!player->settling_) player->settling_ = now;
    // Returning keeps settling_, so the next tick measures from the same start. With events still
    // queued, a tick 0.1 s after it waits and one at 0.25 s goes on.
    if (GetNumEventsInQueue(GetMainEventQueue()) != 0 &&
        now - *player->settling_ < kLongestSettling) {
        return;
    }
    player->settling_.reset();
    // The index moves on before the step is taken, so a step is never taken twice. An empty script
    // ends on its first tick that gets this far.
    if (player->next_ >= player->script_.steps.size() ||
        !player->take(player->script_.steps[player->next_++])) {
        player->end();
    }
}

void ScriptPlayer::end() {
    // The timer goes before the callback is called, so finished() is already true inside it. The
    // callback comes last: neither this method nor tick touches the player after it.
    RemoveEventLoopTimer(timer_);
    timer_ = nullptr;
    done_(context_);
}

// Input steps are handed to ScriptedInput and count as taken at once; tick does the waiting for
// their effects. The screenshot is written here directly, so it shows the screen after the steps
// before it have settled or run out of time, and it is the one step that can fail.
bool ScriptPlayer::take(const ScriptStep& step) {
    qvplat::ScriptedInput& input = qvplat::ScriptedInput::the();
    switch (step.kind) {
        case Kind::Click:
            input.click(step.where, step.modifiers);
            break;
        case Kind::Press:
            input.mouseDown(step.where, step.modifiers);
            break;
        case Kind::Drag:
            input.mouseDrag(step.where);
            break;
        case Kind::Release:
            input.mouseUp(step.where, step.modifiers);
            break;
        case Kind::Scroll:
            input.scrollWheel(step.where, kEventMouseWheelAxisY, step.delta, step.modifiers);
            break;
        case Kind::Key:
            input.keyDown(step.character, step.keyCode, step.modifiers);
            break;
        case Kind::Type:
            input.typeText(step.text);
            break;
        case Kind::Compose:
            input.compose(step.text);
            break;
        case Kind::Confirm:
            input.confirm(step.text);
            break;
        case Kind::Wait:
            // The cast comes before the multiplication, so the product is not computed in 32 bits:
            // 5000 ms is 5,000,000,000 ns, more than they hold.
            input.pause(static_cast<qvplat::Nanoseconds>(step.milliseconds) * 1'000'000);
            break;
        case Kind::Screenshot:
            if (qvplat::writeScreenPNG(step.file) != noErr) {
                failure_ = "line " + std::to_string(step.line) +
                           ": the screen cannot be written to " + step.file;
                return false;
            }
            break;
    }
    return true;
}
