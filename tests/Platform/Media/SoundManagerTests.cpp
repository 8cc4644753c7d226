// Sound channels: what is heard, in what order and when, on a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Platform/Media/Sound.h"
#include "Support/LabelledCase.h"
#include "Support/Platform/Media/SoundTestSupport.h"

namespace {

using soundtest::concat;
using soundtest::first;
using soundtest::ramp;
using soundtest::Samples;
using soundtest::SoundHandle;
using soundtest::SoundTest;

// A channel made for the test and disposed of at its end.
class Channel {
public:
    Channel() { EXPECT_EQ(SndNewChannel(&chan_, sampledSynth, initMono, nullptr), noErr); }
    ~Channel() {
        if (chan_) SndDisposeChannel(chan_, true);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    SndChannelPtr get() const { return chan_; }
    OSErr dispose(Boolean quietNow) {
        const OSErr status = SndDisposeChannel(chan_, quietNow);
        chan_ = nullptr;
        return status;
    }

private:
    SndChannelPtr chan_ = nullptr;
};

OSErr doImmediate(SndChannelPtr chan, UInt16 cmd) {
    const SndCommand command{.cmd = cmd, .param1 = 0, .param2 = 0};
    return SndDoImmediate(chan, &command);
}

const Samples kFirst = ramp(1000, 2000);
const Samples kSecond = ramp(-9000, 1500);

}  // namespace

TEST_F(SoundTest, SndNewChannelMakesOnlySampledMonoChannels) {
    struct Case {
        const char* label;
        SInt16 synth;
        long init;
        OSErr expected;
    };
    const Case cases[] = {
        {"sampled, mono", sampledSynth, initMono, noErr},
        {"no synthesizer named, no options", 0, 0, noErr},
        {"mono without interpolation", sampledSynth, initMono | 0x0004, noErr},
        {"square-wave synthesizer", 1, initMono, paramErr},
        {"stereo", sampledSynth, initStereo, paramErr},
        {"3:1 compression", sampledSynth, initMono | 0x0300, paramErr},
    };
    for (const Case& c : cases) {
        SndChannelPtr chan = nullptr;
        EXPECT_EQ(SndNewChannel(&chan, c.synth, c.init, nullptr), c.expected) << c.label;
        EXPECT_EQ(chan != nullptr, c.expected == noErr) << c.label;
        if (chan) {
            EXPECT_EQ(SndDisposeChannel(chan, true), noErr) << c.label;
        }
    }
    EXPECT_EQ(SndNewChannel(nullptr, sampledSynth, initMono, nullptr), paramErr);
    auto* sentinel = reinterpret_cast<SndChannelPtr>(0x5A5A);
    SndChannelPtr given = sentinel;
    EXPECT_EQ(SndNewChannel(&given, sampledSynth, initMono, nullptr), paramErr)
        << "a channel record of the caller's own";
    EXPECT_EQ(given, sentinel);
}

TEST_F(SoundTest, AnAsynchronousPlayReturnsAtOnceAndIsHeardAsTheClockMoves) {
    Channel channel;
    SoundHandle handle(soundtest::sound(kFirst));
    const EventTime before = GetCurrentEventTime();
    ASSERT_EQ(SndPlay(channel.get(), handle.get(), true), noErr);
    EXPECT_EQ(GetCurrentEventTime(), before);
    clock().advance(secondsOf(500));
    EXPECT_EQ(heard(), first(kFirst, 500)) << "a quarter of the sound so far";
    clock().advance(secondsOf(1500));
    EXPECT_EQ(heard(), kFirst);
}

TEST_F(SoundTest, ASynchronousPlayReturnsWhenTheSoundHasEndedAtItsOwnRate) {
    struct Case {
        const char* label;
        double rate;
        int bits;
    };
    const Case cases[] = {
        {"16-bit at the recording rate", soundtest::kRecordingRate, 16},
        {"8-bit at 22254.5454 Hz", 0x56EE8BA3 / 65536.0, 8},
        {"8-bit at 11127.2727 Hz", 0x2B7745D1 / 65536.0, 8},
        {"16-bit at 44.1 kHz", 44100, 16},
    };
    for (const Case& c : cases) {
        Channel channel;
        qvplat::SampledSound played = soundtest::sound(Samples(3000, 256), c.rate);
        played.bitsPerSample = c.bits;
        SoundHandle handle(played);
        const qvplat::Nanoseconds start = clock().now();
        ASSERT_EQ(SndPlay(channel.get(), handle.get(), false), noErr) << c.label;
        EXPECT_NEAR(static_cast<double>(clock().now() - start), 3000 / c.rate * 1e9, 1e3)
            << c.label;
    }
}

TEST_F(SoundTest, SoundsPlayOneAfterAnotherInTheOrderGiven) {
    Channel channel;
    SoundHandle one(soundtest::sound(kFirst));
    SoundHandle two(soundtest::sound(kSecond));
    const qvplat::Nanoseconds start = clock().now();
    ASSERT_EQ(SndPlay(channel.get(), one.get(), true), noErr);
    ASSERT_EQ(SndPlay(channel.get(), two.get(), false), noErr);
    EXPECT_NEAR(static_cast<double>(clock().now() - start), secondsOf(3500) * 1e9, 1e3)
        << "the synchronous play waits for the sound before it too";
    EXPECT_EQ(heard(), concat({kFirst, kSecond}));
}

struct ImmediateCase {
    const char* label;
    std::vector<UInt16> commands;
    Samples expected;  // heard once both sounds could have ended
};
using qvtest::PrintTo;

class SoundImmediateTest : public SoundTest, public testing::WithParamInterface<ImmediateCase> {};

TEST_P(SoundImmediateTest, FlushDropsWhatIsQueuedAndQuietCutsWhatPlays) {
    Channel channel;
    SoundHandle one(soundtest::sound(kFirst));
    SoundHandle two(soundtest::sound(kSecond));
    ASSERT_EQ(SndPlay(channel.get(), one.get(), true), noErr);
    ASSERT_EQ(SndPlay(channel.get(), two.get(), true), noErr);
    clock().advance(secondsOf(800));
    for (UInt16 command : GetParam().commands)
        EXPECT_EQ(doImmediate(channel.get(), command), noErr);
    clock().advance(secondsOf(3500));
    Samples expected = GetParam().expected;
    expected.resize(heard().size(), 0);
    EXPECT_EQ(heard(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SoundImmediateTest,
    testing::Values(ImmediateCase{"nothing", {nullCmd}, concat({kFirst, kSecond})},
                    ImmediateCase{"flush", {flushCmd}, kFirst},
                    ImmediateCase{"quiet", {quietCmd}, concat({first(kFirst, 800), kSecond})},
                    ImmediateCase{"flush then quiet", {flushCmd, quietCmd}, first(kFirst, 800)}));

TEST_F(SoundTest, CallsOnAChannelThatIsNoneAreRefused) {
    SoundHandle handle(soundtest::sound(kFirst));
    SndChannelPtr disposed = nullptr;
    ASSERT_EQ(SndNewChannel(&disposed, sampledSynth, initMono, nullptr), noErr);
    ASSERT_EQ(SndDisposeChannel(disposed, true), noErr);
    for (SndChannelPtr chan : {static_cast<SndChannelPtr>(nullptr), disposed}) {
        EXPECT_EQ(SndPlay(chan, handle.get(), true), badChannel);
        EXPECT_EQ(doImmediate(chan, quietCmd), badChannel);
        EXPECT_EQ(SndDisposeChannel(chan, true), badChannel);
    }
    Channel channel;
    EXPECT_EQ(SndDoImmediate(channel.get(), nullptr), paramErr);
    EXPECT_EQ(doImmediate(channel.get(), 43), paramErr) << "ampCmd is not carried out";
}

TEST_F(SoundTest, WhatIsNoSoundIsRefusedAndNothingOfItIsHeard) {
    Channel channel;
    SoundHandle playing(soundtest::sound(kFirst));
    ASSERT_EQ(SndPlay(channel.get(), playing.get(), true), noErr);
    std::vector<std::uint8_t> damaged = qvplat::writeSoundResource(soundtest::sound(kSecond));
    damaged[40] = cmpSH;
    SoundHandle compressed(damaged);
    damaged.resize(100);
    SoundHandle truncated(damaged);
    SoundHandle empty(std::vector<std::uint8_t>{});

    EXPECT_EQ(SndPlay(channel.get(), nullptr, true), resProblem);
    EXPECT_EQ(SndPlay(channel.get(), empty.get(), true), resProblem);
    EXPECT_EQ(SndPlay(channel.get(), compressed.get(), true), badFormat);
    EXPECT_EQ(SndPlay(channel.get(), truncated.get(), false), badFormat);
    clock().advance(1);
    Samples expected = kFirst;
    expected.resize(heard().size(), 0);
    EXPECT_EQ(heard(), expected) << "the sound playing before goes on, alone";
}

TEST_F(SoundTest, ASoundPlaysOnAfterItsHandleIsGone) {
    Channel channel;
    SoundHandle handle(soundtest::sound(kFirst));
    ASSERT_EQ(SndPlay(channel.get(), handle.get(), true), noErr);
    handle.dispose();
    clock().advance(secondsOf(kFirst.size()));
    EXPECT_EQ(heard(), kFirst);
}

TEST_F(SoundTest, DisposingQuietNowCutsTheSoundAndOtherwiseWaitsForIt) {
    SoundHandle handle(soundtest::sound(kFirst));
    {
        Channel channel;
        ASSERT_EQ(SndPlay(channel.get(), handle.get(), true), noErr);
        clock().advance(secondsOf(300));
        const qvplat::Nanoseconds before = clock().now();
        EXPECT_EQ(channel.dispose(true), noErr);
        EXPECT_EQ(clock().now(), before);
    }
    {
        Channel channel;
        ASSERT_EQ(SndPlay(channel.get(), handle.get(), true), noErr);
        EXPECT_EQ(channel.dispose(false), noErr);
    }
    EXPECT_EQ(heard(), concat({first(kFirst, 300), kFirst}));
}

TEST_F(SoundTest, SysBeepIsHeardAtOnceAndBriefly) {
    const qvplat::Nanoseconds before = clock().now();
    SysBeep(30);
    EXPECT_EQ(clock().now(), before);
    clock().advance(0.5);
    const Samples& beep = heard();
    auto loud = [](std::int16_t sample) { return sample > 1000 || sample < -1000; };
    const auto firstLoud = std::find_if(beep.begin(), beep.end(), loud);
    const auto lastLoud = std::find_if(beep.rbegin(), beep.rend(), loud);
    ASSERT_NE(firstLoud, beep.end()) << "the beep is heard";
    EXPECT_LT(firstLoud - beep.begin(), 50) << "from the start";
    EXPECT_LT(beep.rend() - lastLoud, static_cast<std::ptrdiff_t>(soundtest::kRecordingRate / 4))
        << "and is short";
}
