#include "Platform/Media/SoundResourceWriter.h"

#include <cmath>

#include "Platform/Files/BigEndianBytes.h"
#include "Platform/Media/Sound.h"

namespace qvplat {
namespace {

// Format, one modifier, one command: where the header starts.
constexpr std::uint32_t kHeaderOffset = 2 + 2 + 6 + 2 + 8;

// The 80-bit IEEE extended form of a positive rate, which extended headers repeat.
void appendExtended80(std::vector<std::uint8_t>& out, double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);  // in [0.5, 1)
    appendBigEndian16(out, static_cast<std::uint16_t>(16383 + exponent - 1));
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    appendBigEndian32(out, static_cast<std::uint32_t>(mantissa >> 32));
    appendBigEndian32(out, static_cast<std::uint32_t>(mantissa));
}

}  // namespace

std::vector<std::uint8_t> writeSoundResource(const SampledSound& sound) {
    std::vector<std::uint8_t> out;
    appendBigEndian16(out, 1);  // format
    appendBigEndian16(out, 1);  // modifiers
    appendBigEndian16(out, sampledSynth);
    appendBigEndian32(out, initMono);
    appendBigEndian16(out, 1);  // commands
    appendBigEndian16(out, dataOffsetFlag | bufferCmd);
    appendBigEndian16(out, 0);
    appendBigEndian32(out, kHeaderOffset);

    const auto frames = static_cast<std::uint32_t>(sound.samples.size());
    const bool eightBit = sound.bitsPerSample == 8;
    appendBigEndian32(out, 0);                      // the samples follow the header
    appendBigEndian32(out, eightBit ? frames : 1);  // standard: frames; extended: channels
    appendBigEndian32(out, static_cast<std::uint32_t>(std::llround(sound.rate * 65536.0)));
    appendBigEndian32(out, 0);  // loop start
    appendBigEndian32(out, 0);  // loop end
    out.push_back(eightBit ? stdSH : extSH);
    out.push_back(60);  // base frequency: middle C, the sound's own pitch
    if (eightBit) {
        for (std::int16_t sample : sound.samples) out.push_back(toOffsetBinary(sample));
        return out;
    }
    appendBigEndian32(out, frames);
    appendExtended80(out, sound.rate);
    for (int reserved = 0; reserved < 3; ++reserved) appendBigEndian32(out, 0);  // chunk pointers
    appendBigEndian16(out, 16);                                                  // sample size
    appendBigEndian16(out, 0);
    for (int reserved = 0; reserved < 3; ++reserved) appendBigEndian32(out, 0);
    for (std::int16_t sample : sound.samples)
        appendBigEndian16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace qvplat
