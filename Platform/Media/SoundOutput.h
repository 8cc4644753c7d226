#pragma once
// Where the Sound Manager's sounds are heard. The process has one output, chosen the first
// time a sound plays: the audio device through SDL, unless a test installed a recording
// output first. Times are on the platform's one clock. Private to Platform/.

#include <cstdint>
#include <memory>

#include "Platform/Events/Clock.h"
#include "Platform/Media/SampledSound.h"

namespace qvplat {

class SoundOutput {
public:
    using Voice = std::uint64_t;

    virtual ~SoundOutput() = default;
    // `sound` is heard from `start` (now or later) on.
    virtual Voice play(std::shared_ptr<const SampledSound> sound, Nanoseconds start) = 0;
    // Nothing more of `voice` is heard from now on, also when it has not started yet.
    virtual void stop(Voice voice) = 0;

    // The output everyone plays on: the SDL output, opened on first use and kept for the life
    // of the process, unless another is installed.
    static SoundOutput& current();
    // Makes `output` current (null: the SDL output again) and returns the one it replaces.
    static SoundOutput* install(SoundOutput* output);
};

// Installs an output for the life of the scope.
class ScopedSoundOutput {
public:
    explicit ScopedSoundOutput(SoundOutput& output) : previous_(SoundOutput::install(&output)) {}
    ~ScopedSoundOutput() { SoundOutput::install(previous_); }
    ScopedSoundOutput(const ScopedSoundOutput&) = delete;
    ScopedSoundOutput& operator=(const ScopedSoundOutput&) = delete;

private:
    SoundOutput* previous_;
};

}  // namespace qvplat
