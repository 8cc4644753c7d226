#pragma once
// The sound output a person hears: the default audio device, through SDL's audio, fed by
// SDL's own audio thread from a mixer that the main thread changes only under the device's
// lock. Private to Platform/.

#include <cstdint>
#include <memory>

#include "Platform/Media/SoundMixer.h"
#include "Platform/Media/SoundOutput.h"

namespace qvplat {

class SdlSoundOutput final : public SoundOutput {
public:
    // Opens the default device, mono 16-bit at 44.1 kHz or the rate it offers. Without a device
    // it says so once on the standard error, and every sound is dropped: the program goes on,
    // and sounds keep their times on the clock.
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    bool isOpen() const { return device_ != 0; }
    // The device's rate, 0 when none is open.
    double rate() const { return mixer_ ? mixer_->rate() : 0; }

    Voice play(std::shared_ptr<const SampledSound> sound, Nanoseconds start) override;
    void stop(Voice voice) override;

private:
    // SDL's audio callback, on its thread with the device locked.
    static void fill(void* output, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;  // an SDL_AudioDeviceID; 0 for none
    std::unique_ptr<SoundMixer> mixer_;
    // Frames handed to the device so far, counted by its thread: the clock's "now" there.
    std::int64_t framesMixed_ = 0;
};

}  // namespace qvplat
