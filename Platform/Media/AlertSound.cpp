#include <cmath>
#include <numbers>

#include "Platform/Media/Sound.h"
#include "Platform/Media/SoundOutput.h"

namespace {

// A short beep: a tone that dies away within a sixth of a second.
std::shared_ptr<const qvplat::SampledSound> makeBeep() {
    constexpr double kRate = 22050, kPitch = 880, kSeconds = 0.16, kPeak = 12000;
    qvplat::SampledSound beep{.rate = kRate, .bitsPerSample = 16, .samples = {}};
    const auto frames = static_cast<std::size_t>(kRate * kSeconds);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double level = kPeak * std::exp(-t * 25);
        beep.samples.push_back(
            static_cast<std::int16_t>(level * std::sin(2 * std::numbers::pi * kPitch * t)));
    }
    return std::make_shared<const qvplat::SampledSound>(std::move(beep));
}

}  // namespace

// Beeps are not queued on a channel: each starts at once, over whatever else is heard.
void SysBeep(SInt16) {
    static const std::shared_ptr<const qvplat::SampledSound> beep = makeBeep();
    auto& output = qvplat::SoundOutput::current();
    output.play(beep, qvplat::Clock::current().now());
}
