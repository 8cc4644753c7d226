// 'snd ' resources read into sampled sounds, and refused when damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Platform/Media/Sound.h"
#include "Platform/Media/SoundResourceReader.h"
#include "Platform/Media/SoundResourceWriter.h"
#include "Support/Platform/Media/SoundTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Sounds = std::vector<std::shared_ptr<const qvplat::SampledSound>>;

qvplat::SampledSound eightBit(std::vector<std::int16_t> samples, double rate) {
    return {.rate = rate, .bitsPerSample = 8, .samples = std::move(samples)};
}

// The writer's layout: format 1, one modifier, one command naming the header at 20, whose
// rate is at 28 and encoding at 40; a standard header's samples start at 42, an extended
// one's channel count is at 24, its sample size at 68 and its samples at 84.
const Bytes kEightBit = qvplat::writeSoundResource(eightBit({-32768, -256, 0, 256, 32512}, 11025));
const Bytes kSixteenBit = qvplat::writeSoundResource(soundtest::sound({-32768, -1, 0, 1, 32767}));

}  // namespace

TEST(ReadSoundResource, ReadsWhatTheWriterWritesAtTheRatesResourcesCarry) {
    struct Case {
        const char* label;
        qvplat::SampledSound sound;
    };
    const Case cases[] = {
        {"8-bit at 22254.5454 Hz",
         eightBit({-32768, -128 * 2, 0, 127 * 256}, 0x56EE8BA3 / 65536.0)},
        {"8-bit at 5563.6363 Hz", eightBit({0, 256, 512}, 0x15BBA2E8 / 65536.0)},
        {"16-bit at 44.1 kHz", soundtest::sound({-32768, -1, 0, 1, 32767}, 44100)},
        {"16-bit at 48 kHz", soundtest::sound(soundtest::ramp(-100, 300), 48000)},
        {"no samples", soundtest::sound({}, 22050)},
    };
    for (const Case& c : cases) {
        Sounds sounds;
        ASSERT_EQ(qvplat::readSoundResource(qvplat::writeSoundResource(c.sound), sounds), noErr)
            << c.label;
        ASSERT_EQ(sounds.size(), 1u) << c.label;
        EXPECT_EQ(sounds[0]->samples, c.sound.samples) << c.label;
        EXPECT_EQ(sounds[0]->bitsPerSample, c.sound.bitsPerSample) << c.label;
        EXPECT_NEAR(sounds[0]->rate, c.sound.rate, 1.0 / 65536) << c.label;
    }
}

TEST(ReadSoundResource, ReadsOffsetBinaryFromAFormat2Resource) {
    const Bytes format2 = {
        0,     2,    0,    0,               // format 2, reference count
        0,     1,                           // one command
        0x80,  81,   0,    0, 0, 0, 0, 14,  // bufferCmd, header at 14
        0,     0,    0,    0, 0, 0, 0, 3,   // samples follow, 3 of them
        0x56,  0x22, 0,    0,               // 22050 Hz
        0,     0,    0,    0, 0, 0, 0, 0,   // no loop
        stdSH, 60,                          // encoding, base frequency
        0x00,  0x80, 0xFF,                  // the samples
    };
    Sounds sounds;
    ASSERT_EQ(qvplat::readSoundResource(format2, sounds), noErr);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->rate, 22050);
    EXPECT_EQ(sounds[0]->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(ReadSoundResource, PlaysEveryHeaderItsCommandsNameInOrder) {
    Bytes twice = kEightBit;
    // Two more commands before the header: a null command and a soundCmd naming it again.
    twice[11] = 3;
    const Bytes more = {0, 0, 0, 0, 0, 0, 0, 0, 0x80, 80, 0, 0, 0, 0, 0, 36};
    twice.insert(twice.begin() + 20, more.begin(), more.end());
    twice[19] = 36;
    Sounds sounds;
    ASSERT_EQ(qvplat::readSoundResource(twice, sounds), noErr);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->samples, (std::vector<std::int16_t>{-32768, -256, 0, 256, 32512}));
    EXPECT_EQ(sounds[0], sounds[1]) << "one header, decoded once";

    Bytes none = {0, 1, 0, 0, 0, 0};
    ASSERT_EQ(qvplat::readSoundResource(none, sounds), noErr) << "no command: nothing to play";
    EXPECT_TRUE(sounds.empty());
}

TEST(ReadSoundResource, RefusesDamagedAndUnsupportedResources) {
    struct Case {
        const char* label;
        Bytes base;
        std::size_t at;  // where `bytes` are written over the base
        Bytes bytes;
        std::size_t keep;  // bytes kept of the result; 0 keeps all
    };
    const Case cases[] = {
        {"empty", Bytes{}, 0, {}, 0},
        {"format 3", kEightBit, 0, {0, 3}, 0},
        {"the note synthesizer", kEightBit, 4, {0, 1}, 0},
        {"modifiers running past the end", kEightBit, 2, {0x40, 0}, 0},
        {"commands running past the end", kEightBit, 10, {0x40, 0}, 0},
        {"a freqDurationCmd", kEightBit, 12, {0, 40}, 0},
        {"a bufferCmd with a pointer", kEightBit, 12, {0, 81}, 0},
        {"a header past the end", kEightBit, 16, {0, 0, 0xFF, 0xFF}, 0},
        {"samples held elsewhere", kEightBit, 20, {0, 0x10, 0, 0}, 0},
        {"a compressed header", kEightBit, 40, {cmpSH}, 0},
        {"an unknown encoding", kEightBit, 40, {0x12}, 0},
        {"a rate of 0", kEightBit, 28, {0, 0, 0, 0}, 0},
        {"a rate of 999 Hz", kEightBit, 28, {0x03, 0xE7, 0, 0}, 0},
        {"more samples than there are", kEightBit, 24, {0, 0, 0, 6}, 0},
        {"a header cut short", kEightBit, 0, {}, 30},
        {"stereo", kSixteenBit, 24, {0, 0, 0, 2}, 0},
        {"12-bit samples", kSixteenBit, 68, {0, 12}, 0},
        {"16-bit samples cut short", kSixteenBit, 0, {}, kSixteenBit.size() - 1},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.base;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<long>(c.at));
        if (c.keep) bytes.resize(c.keep);
        auto sentinel = std::make_shared<const qvplat::SampledSound>();
        Sounds sounds{sentinel};
        EXPECT_EQ(qvplat::readSoundResource(bytes, sounds), badFormat) << c.label;
        EXPECT_EQ(sounds, Sounds{sentinel}) << c.label << ": the output was written";
    }
}
