#include "QV_Lib/Media/QV_Sounds.h"

#include "Platform/Files/Resources.h"
#include "QV_Lib/Files/QV_ResFromBundle.h"

namespace {

constexpr SndCommand kFlush{.cmd = flushCmd, .param1 = 0, .param2 = 0};
constexpr SndCommand kQuiet{.cmd = quietCmd, .param1 = 0, .param2 = 0};

}  // namespace

SndChannelPtr QV_Sounds::sSoundChannel = nullptr;
Handle QV_Sounds::sSounds = nullptr;

void QV_Sounds::InitSounds() {
    sSoundChannel = nullptr;
    sSounds = nullptr;
}

OSStatus QV_Sounds::PlaySound(int id, CFStringRef fileName, CFBundleRef bundle) {
    if (!sSoundChannel) {
        const OSErr status = SndNewChannel(&sSoundChannel, sampledSynth, initMono, nullptr);
        if (status != noErr) return status;
    }
    StopSound();
    OSStatus status = noErr;
    if (fileName) {
        QV_ResFromBundle file(fileName, bundle);
        // Played to its end here: the handle goes with the file when the scope closes it.
        if (Handle sound = GetResource(soundListRsrc, static_cast<ResID>(id))) {
            status = SndPlay(sSoundChannel, reinterpret_cast<SndListHandle>(sound), false);
        }
        sSounds = nullptr;
    } else {
        sSounds = GetResource(soundListRsrc, static_cast<ResID>(id));
        if (sSounds)
            status = SndPlay(sSoundChannel, reinterpret_cast<SndListHandle>(sSounds), true);
    }
    return status;
}

void QV_Sounds::StopSound() {
    if (!sSoundChannel || !sSounds) return;
    SndDoImmediate(sSoundChannel, &kFlush);
    SndDoImmediate(sSoundChannel, &kQuiet);
    ReleaseResource(sSounds);
    sSounds = nullptr;
}

OSStatus QV_Sounds::ExitSounds() {
    StopSound();
    if (!sSoundChannel) return noErr;
    const OSErr status = SndDisposeChannel(sSoundChannel, true);
    sSoundChannel = nullptr;
    return status;
}
