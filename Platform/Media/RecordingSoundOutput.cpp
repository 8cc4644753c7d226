#include "Platform/Media/RecordingSoundOutput.h"

#include <cmath>

namespace qvplat {

RecordingSoundOutput::RecordingSoundOutput(double rate)
    : mixer_(rate), origin_(Clock::current().now()) {}

std::int64_t RecordingSoundOutput::frameAt(Nanoseconds time) const {
    return std::llround(toSeconds(time - origin_) * mixer_.rate());
}

// What is heard up to now cannot change any more; later frames are mixed only once asked for,
// after every change made before then.
void RecordingSoundOutput::recordUntilNow() {
    const std::int64_t now = frameAt(Clock::current().now());
    const auto from = static_cast<std::int64_t>(recorded_.size());
    if (now <= from) return;
    recorded_.resize(static_cast<std::size_t>(now));
    mixer_.mix(from, std::span(recorded_).subspan(static_cast<std::size_t>(from)));
}

SoundOutput::Voice RecordingSoundOutput::play(std::shared_ptr<const SampledSound> sound,
                                              Nanoseconds start) {
    recordUntilNow();
    return mixer_.add(std::move(sound), frameAt(start));
}

void RecordingSoundOutput::stop(Voice voice) {
    recordUntilNow();
    mixer_.stop(voice, frameAt(Clock::current().now()));
}

const std::vector<std::int16_t>& RecordingSoundOutput::recorded() {
    recordUntilNow();
    return recorded_;
}

}  // namespace qvplat
