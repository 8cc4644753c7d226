// Sounds mixed into one stream: where each starts, how it is resampled, summed and cut off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Media/SoundMixer.h"
#include "Support/Platform/Media/SoundTestSupport.h"

namespace {

using soundtest::Samples;

std::shared_ptr<const qvplat::SampledSound> shared(Samples samples, double rate) {
    return std::make_shared<const qvplat::SampledSound>(soundtest::sound(std::move(samples), rate));
}

Samples mixed(qvplat::SoundMixer& mixer, std::int64_t from, std::size_t frames) {
    Samples out(frames, 12345);
    mixer.mix(from, out);
    return out;
}

}  // namespace

TEST(SoundMixer, AVoiceIsHeardSampleForSampleFromItsStartFrame) {
    qvplat::SoundMixer mixer(22050);
    mixer.add(shared({10, 20, 30}, 22050), 2);
    EXPECT_EQ(mixed(mixer, 0, 4), (Samples{0, 0, 10, 20}));
    EXPECT_EQ(mixed(mixer, 4, 3), (Samples{30, 0, 0})) << "mixed on where the last call ended";
    EXPECT_EQ(mixer.voiceCount(), 0u) << "a voice that is over is dropped";
}

TEST(SoundMixer, AnotherRateIsResampledBetweenNeighbours) {
    struct Case {
        const char* label;
        double rate;
        Samples expected;
    };
    const Case cases[] = {
        {"half the output rate", 11025, {0, 500, 1000, 1500, 2000, 2000}},
        {"twice the output rate", 44100, {0, 2000}},
        {"a rate of no simple ratio", 0x56EE8BA3 / 65536.0, {0, 1009, 2000}},
    };
    for (const Case& c : cases) {
        qvplat::SoundMixer mixer(22050);
        mixer.add(shared({0, 1000, 2000}, c.rate), 0);
        EXPECT_EQ(mixed(mixer, 0, c.expected.size() + 1), soundtest::concat({c.expected, {0}}))
            << c.label;
    }
}

TEST(SoundMixer, VoicesAddUpAndAreClippedTo16Bits) {
    qvplat::SoundMixer mixer(22050);
    mixer.add(shared({30000, -30000, 100}, 22050), 0);
    mixer.add(shared({30000, -30000, -300}, 22050), 0);
    EXPECT_EQ(mixed(mixer, 0, 3), (Samples{32767, -32768, -200}));
}

TEST(SoundMixer, AStoppedVoiceIsSilentFromItsStopOn) {
    qvplat::SoundMixer mixer(22050);
    const auto cut = mixer.add(shared({1, 2, 3, 4}, 22050), 0);
    const auto never = mixer.add(shared({100, 100}, 22050), 3);
    mixer.stop(cut, 2);
    mixer.stop(never, 1);
    mixer.stop(999, 0);
    EXPECT_EQ(mixed(mixer, 0, 5), (Samples{1, 2, 0, 0, 0}));
}
