#pragma once
// The sounds of a 'snd ' resource: format 1 (synthesizer modifiers, then commands) or
// format 2 (a reference count, then commands), every integer big-endian. The sounds are the
// sampled-sound headers that its bufferCmd and soundCmd commands name by their offset in the
// resource: standard headers with 8-bit offset-binary samples, extended headers with mono 8-bit
// or 16-bit ones. Private to Platform/.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/CoreFoundation/MacTypes.h"
#include "Platform/Media/SampledSound.h"

namespace qvplat {

// Fixed parts of the two header forms; the samples follow at once.
inline constexpr std::size_t kStandardHeaderSize = 22;
inline constexpr std::size_t kExtendedHeaderSize = 64;

// The sounds in the order the resource plays them (a header named twice is decoded once), or
// badFormat for bytes that are not such a resource: a format other than 1 or 2, a modifier
// other than the sampled-sound synthesizer, a command other than nullCmd or a bufferCmd or
// soundCmd with an offset, a header that is compressed, stereo, elsewhere (a sample pointer
// that is not 0), of a sample size other than 8 or 16, at a rate outside kMinSampleRate to
// kMaxSampleRate, or anything that runs past the end. `sounds` is left alone when refused.
OSErr readSoundResource(std::span<const std::uint8_t> bytes,
                        std::vector<std::shared_ptr<const SampledSound>>& sounds);

}  // namespace qvplat
