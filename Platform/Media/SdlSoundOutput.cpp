#include "Platform/Media/SdlSoundOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvplat {
namespace {

constexpr int kPreferredRate = 44100;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: how late a quieted sound may go on

// Holds the device's lock for a scope, so the audio thread does not mix meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

void reportNoDevice() {
    std::fprintf(stderr, "Sound Manager: no audio device (%s); sounds are not heard\n",
                 SDL_GetError());
}

}  // namespace

SdlSoundOutput::SdlSoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportNoDevice();
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        reportNoDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_ = std::make_unique<SoundMixer>(obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
}

SdlSoundOutput::~SdlSoundOutput() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundOutput::Voice SdlSoundOutput::play(std::shared_ptr<const SampledSound> sound,
                                        Nanoseconds start) {
    if (!device_) return 0;
    // A start that passed while the caller got here is now: the sound is heard from its first
    // sample, not from where it would be by now.
    const double delay = std::max(0.0, toSeconds(start - Clock::current().now()));
    DeviceLock lock(device_);
    return mixer_->add(std::move(sound), framesMixed_ + std::llround(delay * mixer_->rate()));
}

void SdlSoundOutput::stop(Voice voice) {
    if (!device_) return;
    DeviceLock lock(device_);
    mixer_->stop(voice, framesMixed_);
}

void SdlSoundOutput::fill(void* output, std::uint8_t* stream, int length) {
    auto& self = *static_cast<SdlSoundOutput*>(output);
    std::span<std::int16_t> frames(reinterpret_cast<std::int16_t*>(stream),
                                   static_cast<std::size_t>(length) / sizeof(std::int16_t));
    self.mixer_->mix(self.framesMixed_, frames);
    self.framesMixed_ += static_cast<std::int64_t>(frames.size());
}

}  // namespace qvplat
