#include "Platform/Media/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qvplat {
namespace {

// The sound at fractional frame `position`, between the frames on either side of it. The last
// output frame may round to a position just past the last sound frame.
double sampleAt(const std::vector<std::int16_t>& samples, double position) {
    const auto index = std::min(static_cast<std::size_t>(position), samples.size() - 1);
    const double after = index + 1 < samples.size() ? samples[index + 1] : samples[index];
    const double fraction = position - static_cast<double>(index);
    return samples[index] + (after - samples[index]) * fraction;
}

}  // namespace

SoundMixer::Voice SoundMixer::add(std::shared_ptr<const SampledSound> sound, std::int64_t start) {
    const double step = sound->rate / rate_;
    const auto frames =
        static_cast<std::int64_t>(std::ceil(static_cast<double>(sound->samples.size()) / step));
    voices_.push_back(Playing{.id = ++lastVoice_,
                              .sound = std::move(sound),
                              .start = start,
                              .end = start + frames,
                              .step = step});
    return lastVoice_;
}

void SoundMixer::stop(Voice voice, std::int64_t at) {
    for (Playing& playing : voices_) {
        if (playing.id == voice) playing.end = std::min(playing.end, std::max(at, playing.start));
    }
}

void SoundMixer::mix(std::int64_t from, std::span<std::int16_t> out) {
    const std::int64_t to = from + static_cast<std::int64_t>(out.size());
    std::vector<double> sum(out.size(), 0.0);
    for (const Playing& playing : voices_) {
        const std::int64_t first = std::max(from, playing.start);
        const std::int64_t last = std::min(to, playing.end);
        for (std::int64_t frame = first; frame < last; ++frame) {
            const double position = static_cast<double>(frame - playing.start) * playing.step;
            sum[static_cast<std::size_t>(frame - from)] +=
                sampleAt(playing.sound->samples, position);
        }
    }
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum[i], kLowest, kHighest)));
    }
    std::erase_if(voices_, [to](const Playing& playing) { return playing.end <= to; });
}

}  // namespace qvplat
