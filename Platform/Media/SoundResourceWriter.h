#pragma once
// A 'snd ' resource for one sampled sound, as readSoundResource reads it: format 1 with the
// sampled-sound synthesizer for a mono channel and one bufferCmd, then a standard header for
// 8-bit sounds or an extended one for 16-bit sounds. Private to Platform/.

#include <cstdint>
#include <vector>

#include "Platform/Media/SampledSound.h"

namespace qvplat {

// `sound` has a rate from kMinSampleRate to below kMaxSampleRate.
std::vector<std::uint8_t> writeSoundResource(const SampledSound& sound);

}  // namespace qvplat
