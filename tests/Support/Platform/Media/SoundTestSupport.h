#pragma once
// Shared pieces of the Sound Manager's tests: sounds whose every sample tells where it came
// from, their 'snd ' resources as handles, and a fixture that records what is heard on a
// virtual clock and checks that no channel is left behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Platform/Events/Clock.h"
#include "Platform/Media/RecordingSoundOutput.h"
#include "Platform/Media/SampledSound.h"
#include "Platform/Media/Sound.h"
#include "Platform/Media/SoundChannel.h"
#include "Platform/Media/SoundResourceWriter.h"
#include "Platform/Memory/MacMemory.h"

namespace soundtest {

using Samples = std::vector<std::int16_t>;

// The rate the tests record at; sounds at this rate are heard sample for sample.
inline constexpr double kRecordingRate = 22050;

// `frames` samples, `first`, `first` + 1, ...: a stretch of the recording shows which sound
// it is and how far into it.
inline Samples ramp(std::int16_t first, std::size_t frames) {
    Samples samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(first + i);
    return samples;
}

inline qvplat::SampledSound sound(Samples samples, double rate = kRecordingRate) {
    return qvplat::SampledSound{.rate = rate, .bitsPerSample = 16, .samples = std::move(samples)};
}

inline Samples concat(std::initializer_list<Samples> parts) {
    Samples all;
    for (const Samples& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Samples first(const Samples& samples, std::size_t count) {
    return Samples(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count));
}

// A handle holding `bytes`, disposed of by the holder.
class SoundHandle {
public:
    explicit SoundHandle(const std::vector<std::uint8_t>& bytes) {
        EXPECT_EQ(PtrToHand(bytes.data(), &handle_, static_cast<long>(bytes.size())), noErr);
    }
    explicit SoundHandle(const qvplat::SampledSound& sound)
        : SoundHandle(qvplat::writeSoundResource(sound)) {}
    ~SoundHandle() { dispose(); }
    SoundHandle(const SoundHandle&) = delete;
    SoundHandle& operator=(const SoundHandle&) = delete;

    SndListHandle get() const { return reinterpret_cast<SndListHandle>(handle_); }
    void dispose() {
        if (handle_) DisposeHandle(handle_);
        handle_ = nullptr;
    }

private:
    Handle handle_ = nullptr;
};

class SoundTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(qvplat::SoundChannel::liveCount(), 0u) << "channels left undisposed";
    }

    qvplat::VirtualClock& clock() { return clock_.clock(); }
    // What was heard up to now.
    const Samples& heard() { return output_.recorded(); }
    // Seconds of `frames` at the recording rate.
    static EventTime secondsOf(std::size_t frames) {
        return static_cast<EventTime>(frames) / kRecordingRate;
    }

private:
    qvplat::ScopedVirtualClock clock_;
    qvplat::RecordingSoundOutput output_{kRecordingRate};
    qvplat::ScopedSoundOutput installed_{output_};
};

}  // namespace soundtest
