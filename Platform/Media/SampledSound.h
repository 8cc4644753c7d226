#pragma once
// One decoded sampled sound: mono 16-bit samples at a rate. Private to Platform/.

#include <cstdint>
#include <vector>

#include "Platform/Events/Clock.h"

namespace qvplat {

// The rates sampled-sound headers carry lie between these (5563.6363 Hz to 48 kHz in
// practice); outside them a header is taken as damaged.
inline constexpr double kMinSampleRate = 1000.0;
inline constexpr double kMaxSampleRate = 65536.0;

// 8-bit samples, in 'snd ' resources as in WAV files, are offset binary: 128 is silence.
inline std::int16_t fromOffsetBinary(std::uint8_t sample) {
    return static_cast<std::int16_t>((sample - 128) * 256);
}
inline std::uint8_t toOffsetBinary(std::int16_t sample) {
    return static_cast<std::uint8_t>((sample >> 8) + 128);
}

struct SampledSound {
    double rate = 0;  // frames per second
    // 8 for sounds stored with 8-bit samples, whose 16-bit values are multiples of 256.
    int bitsPerSample = 16;
    std::vector<std::int16_t> samples;

    Nanoseconds duration() const {
        return toNanoseconds(static_cast<double>(samples.size()) / rate);
    }
};

}  // namespace qvplat
