#pragma once
// A session scripted as text, one step a line, played through the window server's scripted
// input as a person's hand would do it. docs/HostScripts.md describes the format.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Events/CarbonEvents.h"

struct ScriptStep {
    enum class Kind {
        Click,
        Press,
        Drag,
        Release,
        Scroll,
        Key,
        Type,
        Compose,
        Confirm,
        Wait,
        Screenshot
    };
    Kind kind = Kind::Wait;
    Point where{};
    UInt32 modifiers = 0;
    // A key's character and code.
    UniChar character = 0;
    UInt32 keyCode = 0;
    SInt32 delta = 0;
    // Typed or composed text (UTF-16), or a screenshot's file (UTF-8).
    std::u16string text;
    std::string file;
    // Milliseconds to wait.
    UInt32 milliseconds = 0;
    // The script's line the step was read from, for what is said when it fails.
    int line = 0;
};

struct HostScript {
    std::vector<ScriptStep> steps;

    // The script in `text`, or nothing with `error` naming the line and what is wrong with it.
    static std::optional<HostScript> parse(const std::string& text, std::string& error);
    static std::optional<HostScript> read(const std::filesystem::path& file, std::string& error);
};

// Plays a script on the main event loop, one step at a time once the step before is taken and
// the events it caused are handled (or a quarter of a second has passed since it was taken),
// and then calls `done`. A step that fails (a screenshot that cannot be written) ends the
// script there: `done` is called at once and failure() names the step's line.
class ScriptPlayer {
public:
    ScriptPlayer(HostScript script, void (*done)(void* context), void* context);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    bool finished() const { return (next_ >= script_.steps.size() || failed()) && !timer_; }
    bool failed() const { return !failure_.empty(); }
    // "line N: what went wrong", empty while no step has failed.
    const std::string& failure() const { return failure_; }

private:
    static void tick(EventLoopTimerRef, void* self);
    // False, with failure_ set, when the step could not be taken.
    bool take(const ScriptStep& step);
    void end();

    HostScript script_;
    std::size_t next_ = 0;
    void (*done_)(void*);
    void* context_;
    EventLoopTimerRef timer_ = nullptr;
    // When the step before was taken, while the player waits for its events to be handled.
    std::optional<EventTime> settling_;
    std::string failure_;
};
