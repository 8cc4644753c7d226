// Arbitrary bytes as a 'snd ' resource: a damaged one is refused with badFormat and nothing of
// it is heard; an accepted one holds sounds at the rates and sample sizes headers allow, plays
// for as long as its sounds last on a virtual clock, and falls silent when its channel is
// disposed of at once.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/Events/Clock.h"
#include "Platform/Media/RecordingSoundOutput.h"
#include "Platform/Media/Sound.h"
#include "Platform/Media/SoundChannel.h"
#include "Platform/Media/SoundResourceReader.h"
#include "Platform/Memory/MacMemory.h"

namespace {

constexpr double kRate = 8000;
constexpr EventTime kWindow = 0.01;

void check(bool condition) {
    if (!condition) std::abort();
}

bool silent(const std::vector<std::int16_t>& samples, std::size_t from) {
    return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end(),
                       [](std::int16_t sample) { return sample == 0; });
}

qvplat::Nanoseconds checkSounds(std::span<const std::uint8_t> bytes) {
    std::vector<std::shared_ptr<const qvplat::SampledSound>> sounds;
    const OSErr status = qvplat::readSoundResource(bytes, sounds);
    check(status == noErr || status == badFormat);
    qvplat::Nanoseconds length = 0;
    for (const auto& sound : sounds) {
        check(sound->rate >= qvplat::kMinSampleRate && sound->rate < qvplat::kMaxSampleRate);
        check(sound->bitsPerSample == 8 || sound->bitsPerSample == 16);
        check(sound->samples.size() <= bytes.size());
        if (sound->bitsPerSample == 8) {
            check(std::all_of(sound->samples.begin(), sound->samples.end(),
                              [](std::int16_t sample) { return sample % 256 == 0; }));
        }
        length += sound->duration();
    }
    return status == noErr ? length : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qvplat::Nanoseconds length = checkSounds({data, size});
    qvplat::ScopedVirtualClock clock;
    qvplat::RecordingSoundOutput output(kRate);
    qvplat::ScopedSoundOutput installed(output);
    SndChannelPtr chan = nullptr;
    check(SndNewChannel(&chan, sampledSynth, initMono, nullptr) == noErr);
    Handle handle = nullptr;
    check(PtrToHand(data, &handle, static_cast<long>(size)) == noErr);

    const qvplat::Nanoseconds start = clock.clock().now();
    const OSErr played = SndPlay(chan, reinterpret_cast<SndListHandle>(handle), true);
    OSErr expected = noErr;
    if (size == 0) {
        expected = resProblem;
    } else if (length < 0) {
        expected = badFormat;
    }
    check(played == expected);
    DisposeHandle(handle);
    if (played == noErr) {
        check(qvplat::SoundChannel::find(chan)->end() - start == length);
    }
    clock.clock().advance(kWindow);
    if (played != noErr) check(silent(output.recorded(), 0));
    check(SndDisposeChannel(chan, true) == noErr);
    const std::size_t cut = output.recorded().size();
    clock.clock().advance(kWindow);
    check(silent(output.recorded(), cut));
    check(qvplat::SoundChannel::liveCount() == 0);
    return 0;
}
