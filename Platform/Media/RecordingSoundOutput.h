#pragma once
// A sound output that records what would be heard instead of playing it, on the platform's
// clock: frame n of the recording is what is heard n frames after the output was made. For
// tests, which so see which samples played, in what order, and where a sound was cut off,
// with no sound card. Private to Platform/.

#include <cstdint>
#include <vector>

#include "Platform/Media/SoundMixer.h"
#include "Platform/Media/SoundOutput.h"

namespace qvplat {

class RecordingSoundOutput final : public SoundOutput {
public:
    explicit RecordingSoundOutput(double rate);

    Voice play(std::shared_ptr<const SampledSound> sound, Nanoseconds start) override;
    void stop(Voice voice) override;

    // Everything heard from the output's making up to the clock's "now".
    const std::vector<std::int16_t>& recorded();

private:
    std::int64_t frameAt(Nanoseconds time) const;
    void recordUntilNow();

    SoundMixer mixer_;
    Nanoseconds origin_;
    std::vector<std::int16_t> recorded_;
};

}  // namespace qvplat
