#pragma once
// Sampled sounds read from WAV files (RIFF 'WAVE': a "fmt " chunk, then a "data" chunk, every
// integer little-endian), so that make-rsrc can turn them into 'snd ' resources. Private to
// Platform/.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Media/SampledSound.h"

namespace qvplat {

// Uncompressed mono PCM with unsigned 8-bit or signed 16-bit samples, at a whole rate from
// kMinSampleRate to below kMaxSampleRate; nothing, with *error saying why, for anything else.
std::optional<SampledSound> readWave(std::span<const std::uint8_t> bytes, std::string* error);

// The 'snd ' resource of the WAV file's sound, as writeSoundResource writes it.
std::optional<std::vector<std::uint8_t>> soundResourceFromWave(std::span<const std::uint8_t> bytes,
                                                               std::string* error);

}  // namespace qvplat
