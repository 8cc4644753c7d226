#include "Platform/Media/WaveFile.h"

#include "Platform/Media/SoundResourceWriter.h"

namespace qvplat {
namespace {

constexpr std::uint16_t kPCMFormat = 1;

std::uint16_t little16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t little32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return little16(bytes, at) | std::uint32_t{little16(bytes, at + 2)} << 16;
}

bool tagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

std::optional<SampledSound> refuse(std::string* error, std::string why) {
    *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<SampledSound> readWave(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return refuse(error, "not a WAV file");
    std::span<const std::uint8_t> format, data;
    bool formatSeen = false, dataSeen = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = little32(bytes, at + 4);
        if (size > bytes.size() - at - 8) return refuse(error, "a chunk runs past the end");
        const auto body = bytes.subspan(at + 8, size);
        if (tagIs(bytes, at, "fmt ")) {
            format = body;
            formatSeen = true;
        } else if (tagIs(bytes, at, "data")) {
            data = body;
            dataSeen = true;
        }
        at += 8 + std::size_t{size} + (size & 1);  // chunks are padded to even lengths
    }
    if (!formatSeen || !dataSeen) return refuse(error, "no \"fmt \" or no \"data\" chunk");
    if (format.size() < 16 || little16(format, 0) != kPCMFormat)
        return refuse(error, "not uncompressed PCM");
    if (little16(format, 2) != 1) return refuse(error, "not mono");
    SampledSound sound;
    sound.rate = little32(format, 4);
    if (sound.rate < kMinSampleRate || sound.rate >= kMaxSampleRate)
        return refuse(error, "a sample rate a 'snd ' resource cannot carry");
    sound.bitsPerSample = little16(format, 14);
    if (sound.bitsPerSample == 8) {
        for (std::uint8_t sample : data) sound.samples.push_back(fromOffsetBinary(sample));
    } else if (sound.bitsPerSample == 16) {
        for (std::size_t at = 0; at + 2 <= data.size(); at += 2)
            sound.samples.push_back(static_cast<std::int16_t>(little16(data, at)));
    } else {
        return refuse(error, "samples neither 8 nor 16 bits");
    }
    return sound;
}

std::optional<std::vector<std::uint8_t>> soundResourceFromWave(std::span<const std::uint8_t> bytes,
                                                               std::string* error) {
    std::optional<SampledSound> sound = readWave(bytes, error);
    if (!sound) return std::nullopt;
    return writeSoundResource(*sound);
}

}  // namespace qvplat
