#pragma once
// Sounds mixed into one mono stream of 16-bit frames at the output's rate, each from the
// output frame at which it starts and resampled by linear interpolation, so that the sound
// outputs share what is heard and differ only in where it goes. Private to Platform/.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Media/SampledSound.h"

namespace qvplat {

class SoundMixer {
public:
    using Voice = std::uint64_t;

    explicit SoundMixer(double rate) : rate_(rate) {}
    double rate() const { return rate_; }

    // `sound` plays from output frame `start` on.
    Voice add(std::shared_ptr<const SampledSound> sound, std::int64_t start);
    // Nothing of `voice` is heard from output frame `at` on; a voice that has gone is ignored.
    void stop(Voice voice, std::int64_t at);
    // Frames [from, from + out.size()), each the sum of the voices heard in it, clipped; voices
    // over by the end of them are dropped.
    void mix(std::int64_t from, std::span<std::int16_t> out);
    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Playing {
        Voice id;
        std::shared_ptr<const SampledSound> sound;
        std::int64_t start;
        std::int64_t end;  // the first frame no longer heard
        double step;       // sound frames per output frame
    };

    double rate_;
    std::vector<Playing> voices_;
    Voice lastVoice_ = 0;
};

}  // namespace qvplat
