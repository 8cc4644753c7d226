#include "Platform/Media/SoundResourceReader.h"

#include <map>
#include <optional>

#include "Platform/Files/BigEndianBytes.h"
#include "Platform/Media/Sound.h"

namespace qvplat {
namespace {

constexpr std::size_t kModifierSize = 6;
constexpr std::size_t kCommandSize = 8;

// The bytes from `offset` on, when at least `count` of them are there.
bool has(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t count) {
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

std::optional<SampledSound> readHeader(std::span<const std::uint8_t> bytes, std::uint64_t at) {
    if (!has(bytes, at, kStandardHeaderSize) || readBigEndian32(bytes, at) != 0) return {};
    SampledSound sound;
    sound.rate = readBigEndian32(bytes, at + 8) / 65536.0;
    if (sound.rate < kMinSampleRate || sound.rate >= kMaxSampleRate) return {};
    const std::uint8_t encode = bytes[at + 20];
    std::uint64_t frames = 0;
    std::uint64_t samplesAt = 0;
    if (encode == stdSH) {
        frames = readBigEndian32(bytes, at + 4);
        samplesAt = at + kStandardHeaderSize;
        sound.bitsPerSample = 8;
    } else if (encode == extSH) {
        if (!has(bytes, at, kExtendedHeaderSize) || readBigEndian32(bytes, at + 4) != 1) return {};
        frames = readBigEndian32(bytes, at + 22);
        samplesAt = at + kExtendedHeaderSize;
        sound.bitsPerSample = readBigEndian16(bytes, at + 48);
        if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) return {};
    } else {
        return {};
    }
    const std::uint64_t bytesPerSample = static_cast<std::uint64_t>(sound.bitsPerSample) / 8;
    if (!has(bytes, samplesAt, frames * bytesPerSample)) return {};
    sound.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        sound.samples[i] = bytesPerSample == 1 ? fromOffsetBinary(bytes[samplesAt + i])
                                               : static_cast<std::int16_t>(readBigEndian16(
                                                     bytes, samplesAt + 2 * std::uint64_t{i}));
    }
    return sound;
}

// Where the commands start, past the format's own fields; 0 when they are not there.
std::size_t commandsOffset(std::span<const std::uint8_t> bytes) {
    if (!has(bytes, 0, 4)) return 0;
    switch (readBigEndian16(bytes, 0)) {
        case 1: {
            const std::size_t modifiers = readBigEndian16(bytes, 2);
            if (!has(bytes, 4, modifiers * kModifierSize)) return 0;
            for (std::size_t i = 0; i < modifiers; ++i) {
                if (readBigEndian16(bytes, 4 + i * kModifierSize) != sampledSynth) return 0;
            }
            return 4 + modifiers * kModifierSize;
        }
        case 2:
            return 4;  // past the reference count
        default:
            return 0;
    }
}

}  // namespace

OSErr readSoundResource(std::span<const std::uint8_t> bytes,
                        std::vector<std::shared_ptr<const SampledSound>>& sounds) {
    const std::size_t at = commandsOffset(bytes);
    if (at == 0 || !has(bytes, at, 2)) return badFormat;
    const std::size_t commands = readBigEndian16(bytes, at);
    if (!has(bytes, at + 2, commands * kCommandSize)) return badFormat;

    std::vector<std::shared_ptr<const SampledSound>> found;
    std::map<std::uint32_t, std::shared_ptr<const SampledSound>> byOffset;
    for (std::size_t i = 0; i < commands; ++i) {
        const std::size_t command = at + 2 + i * kCommandSize;
        const std::uint16_t cmd = readBigEndian16(bytes, command);
        if (cmd == nullCmd) continue;
        if (cmd != (dataOffsetFlag | bufferCmd) && cmd != (dataOffsetFlag | soundCmd))
            return badFormat;
        const std::uint32_t offset = readBigEndian32(bytes, command + 4);
        auto& sound = byOffset[offset];
        if (!sound) {
            std::optional<SampledSound> header = readHeader(bytes, offset);
            if (!header) return badFormat;
            sound = std::make_shared<const SampledSound>(std::move(*header));
        }
        found.push_back(sound);
    }
    sounds = std::move(found);
    return noErr;
}

}  // namespace qvplat
