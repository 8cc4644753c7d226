// WAV files read into sampled sounds and turned into 'snd ' resources.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Media/SoundResourceReader.h"
#include "Platform/Media/WaveFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void little(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void chunk(Bytes& out, const char* tag, const Bytes& body) {
    out.insert(out.end(), tag, tag + 4);
    little(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// A WAV file of `format` with `samples` as its data, and an odd-sized chunk before it that
// readers skip.
Bytes wave(const Format& format, const Bytes& samples) {
    Bytes fmt;
    little(fmt, format.tag, 2);
    little(fmt, format.channels, 2);
    little(fmt, format.rate, 4);
    little(fmt, format.rate * format.channels * format.bits / 8, 4);
    little(fmt, format.channels * format.bits / 8, 2);
    little(fmt, format.bits, 2);
    Bytes body = {'W', 'A', 'V', 'E'};
    chunk(body, "fmt ", fmt);
    chunk(body, "LIST", {'I', 'N', 'F', 'O', 'x'});
    chunk(body, "data", samples);
    Bytes file;
    chunk(file, "RIFF", body);
    return file;
}

}  // namespace

TEST(ReadWave, ReadsMonoPCMOfEitherSampleSize) {
    std::string error;
    auto sixteen = qvplat::readWave(wave({}, {0x00, 0x80, 0xFF, 0xFF, 0x34, 0x12}), &error);
    ASSERT_TRUE(sixteen) << error;
    EXPECT_EQ(sixteen->rate, 22050);
    EXPECT_EQ(sixteen->bitsPerSample, 16);
    EXPECT_EQ(sixteen->samples, (std::vector<std::int16_t>{-32768, -1, 0x1234}));

    auto eight = qvplat::readWave(wave({.rate = 11025, .bits = 8}, {0x00, 0x80, 0xFF}), &error);
    ASSERT_TRUE(eight) << error;
    EXPECT_EQ(eight->rate, 11025);
    EXPECT_EQ(eight->bitsPerSample, 8);
    EXPECT_EQ(eight->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));
}

TEST(ReadWave, SaysWhatItCannotRead) {
    struct Case {
        const char* label;
        Bytes file;
        std::string said;
    };
    Bytes cut = wave({}, {1, 2, 3, 4});
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {"an AIFF file", {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'A', 'I', 'F', 'F'}, "not a WAV"},
        {"stereo", wave({.channels = 2}, {1, 2, 3, 4}), "not mono"},
        {"floating point", wave({.tag = 3, .bits = 32}, {1, 2, 3, 4}), "not uncompressed PCM"},
        {"24-bit", wave({.bits = 24}, {1, 2, 3}), "neither 8 nor 16"},
        {"96 kHz", wave({.rate = 96000}, {1, 2}), "sample rate"},
        {"a chunk cut short", cut, "past the end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(qvplat::readWave(c.file, &error)) << c.label;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.label << ": " << error;
    }
}

TEST(SoundResourceFromWave, KeepsTheSamplesRateAndSampleSize) {
    const Bytes eightBit = wave({.rate = 8000, .bits = 8}, {0x10, 0x80, 0xF0});
    std::string error;
    auto resource = qvplat::soundResourceFromWave(eightBit, &error);
    ASSERT_TRUE(resource) << error;
    std::vector<std::shared_ptr<const qvplat::SampledSound>> sounds;
    ASSERT_EQ(qvplat::readSoundResource(*resource, sounds), noErr);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->rate, 8000);
    EXPECT_EQ(sounds[0]->bitsPerSample, 8);
    EXPECT_EQ(sounds[0]->samples, qvplat::readWave(eightBit, &error)->samples);
    EXPECT_FALSE(qvplat::soundResourceFromWave(wave({.channels = 2}, {}), &error));
}
